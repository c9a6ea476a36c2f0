// Registration of the art components and the fields their templates set.
#include "board/register_art.h"

#include "board/art_mesh.h"
#include "board/tile_art.h"

void RegisterArtComponents(engine::ComponentRegistry& r) {
  r.Register<TileArt>("TileArt")
      .Field("palette", &TileArt::palette)
      .Field("trackStyle", &TileArt::trackStyle)
      .Field("portalStyle", &TileArt::portalStyle)
      .Field("plateStyle", &TileArt::plateStyle)
      .Field("tileSize", &TileArt::tileSize);
  r.Register<ArtMesh>("ArtMesh").Field("piece", &ArtMesh::piece).Field("inflate", &ArtMesh::inflate);
}
