#!/usr/bin/env python3
"""Writes the level editor scene file (assets/scenes/SceneLevelEditor.json).

Three cameras: the board camera (orthographic, framed by the editor to the grid) over the middle of
the screen, the UI camera over the palette and the 3D buttons (kept far to the side of the board
in the world, so neither camera sees the other's objects) and the widget camera, drawn last, that
shows the drop-downs and text fields along the top. Run from the repository root."""
import json
import os
import re
import sys

TILE = 4.5                # the reference tile's rendered width: the board's cell size
UI_X = 1000.0             # where the palette and buttons live in the world
UI_SIZE = 10.0            # UI camera: half the screen height in world units
SLOT = 0.7                # palette slot: 12 of them fit the narrowest screens (9 units wide)
THEMES = ("normal", "car", "ice", "temple", "multi")

BLUE = "#2B59C3"
BUTTON = "#FFF0DC"
TEXT_DARK = "#1E2433"
WHITE = "#FFFFFF"
FONT = "SohomaExtrabold_SDF"


def ui_y(from_top):
    """World y of the UI camera for a fraction of the screen height from the top."""
    return UI_SIZE - 2 * UI_SIZE * from_top


def text(name, pos, value, size, colour=WHITE, rect=(2.0, 0.6)):
    return {"name": name, "position": pos, "components": [
        {"type": "SdfText", "text": value, "font": FONT, "fontSize": size, "faceColor": colour,
         "alignment": 4, "rectSize": list(rect)}]}


def button(name, pos, label, size, colour=BUTTON, label_colour=TEXT_DARK):
    return {"name": name, "position": pos, "components": [
        {"type": "MeshFilter", "mesh": {"shape": "roundedbox", "size": list(size), "radius": 0.1}},
        {"type": "MeshRenderer", "materials": [{"shader": "Diffuse", "color": colour}], "castShadows": False},
        {"type": "BoxCollider", "size": list(size)}],
        "children": [text("Label", [0, 0, -size[2] / 2 - 0.02], label, 0.26, label_colour, (size[0], size[1]))]}


def widget(name, kind, caption, x, width):
    comp = {"type": kind, "caption": caption, "rect": [x, 0.012, width, 0.085]}
    if kind == "InputField":
        comp["characterLimit"] = 6
    return {"name": name, "components": [comp]}


def panel(name, top, bottom):
    """A backing for the screen band between two fractions from the top, behind the UI objects."""
    height = (bottom - top) * 2 * UI_SIZE
    return {"name": name, "position": [UI_X, ui_y((top + bottom) / 2), 20], "components": [
        {"type": "MeshFilter", "mesh": {"shape": "quad", "size": [60, height, 1]}},
        {"type": "MeshRenderer", "materials": [{"shader": "Unlit", "color": "#16213D"}], "castShadows": False}]}


def templates(theme, root):
    folder = os.path.join(root, "assets", "templates", "tiles", theme)
    codes = sorted(int(re.sub(r"\.json$", "", f)) for f in os.listdir(folder) if f.endswith(".json"))
    return ["template:tiles/%s/%d" % (theme, c) for c in codes]


def controls():
    """The palette, the 3D buttons and the status line, seen by the UI camera."""
    row1 = ui_y(0.82)
    row2 = ui_y(0.885)
    status = ui_y(0.945)
    x = UI_X - 4.2
    small = (0.62, 0.58, 0.2)
    wide = (1.95, 0.62, 0.2)
    children = [
        {"name": "TileMasterPicker", "template": "tiles/normal/10",
         "position": [UI_X - 6 * SLOT + SLOT / 2, ui_y(0.66), 0], "scale": [SLOT / TILE] * 3},
        # A see-through highlight in front of the selected palette tile.
        {"name": "SelectedMarker", "position": [UI_X, 0, -0.6], "active": False, "components": [
            {"type": "MeshFilter", "mesh": {"shape": "roundedbox", "size": [SLOT * 1.04, SLOT * 1.04, 0.05],
                                            "radius": 0.08}},
            {"type": "MeshRenderer", "materials": [{"shader": "UnlitTransparent", "color": "#FFC21A99"}],
             "castShadows": False}]},
        button("PreviousLevel", [x + 0.45, row1, 0], "<", (0.9, 0.58, 0.2)),
        button("NextLevel", [x + 1.45, row1, 0], ">", (0.9, 0.58, 0.2)),
        text("RowLabel", [x + 2.65, row1, 0], "r:4", 0.28, WHITE, (1.0, 0.5)),
        button("RowDown", [x + 3.45, row1, 0], "-", small),
        button("RowUp", [x + 4.15, row1, 0], "+", small),
        text("ColumnLabel", [x + 5.35, row1, 0], "c:4", 0.28, WHITE, (1.0, 0.5)),
        button("ColumnDown", [x + 6.15, row1, 0], "-", small),
        button("ColumnUp", [x + 6.85, row1, 0], "+", small),
        button("Shuffle", [x + 1.0, row2, 0], "SHUFFLE", wide),
        button("Clear", [x + 3.1, row2, 0], "CLEAR", wide),
        button("Save", [x + 5.2, row2, 0], "SAVE", wide, colour="#8FD694"),
        button("Test", [x + 7.3, row2, 0], "TEST", wide, colour="#F2A541"),
        text("Status", [UI_X, status, 0], "", 0.3, "#FFE48A", (9.0, 0.6)),
    ]
    return {"name": "Controls", "children": children}


def scene(root):
    c = "Controls/"
    centre = [1.5 * TILE, -1.5 * TILE]
    fields = {
        "type": "LevelEditorController", "mainCamera": "Board Camera", "uiCamera": "UI Camera",
        "tileBox": "TileBox", "tileMaster": "Board/TileMaster", "tileMasterPicker": c + "TileMasterPicker",
        "tileSelectedMarker": c + "SelectedMarker", "uiStatusText": c + "Status",
        "buttonShuffleBoard": c + "Shuffle", "buttonClearBoard": c + "Clear", "buttonSave": c + "Save",
        "buttonTestLevel": c + "Test", "buttonPreviousLevel": c + "PreviousLevel",
        "buttonNextLevel": c + "NextLevel", "buttonIncrementLevelRow": c + "RowUp",
        "buttonDecrementLevelRow": c + "RowDown", "buttonIncrementLevelColumn": c + "ColumnUp",
        "buttonDecrementLevelColumn": c + "ColumnDown", "labelLevelRow": c + "RowLabel",
        "labelLevelColumn": c + "ColumnLabel", "dropDownTheme": "Widgets/Theme", "dropDownMode": "Widgets/Mode",
        "inputTextSelectedPack": "Widgets/Pack", "inputTextSelectedLevel": "Widgets/Level",
        "inputTextTimerCountDown": "Widgets/Timer"}
    for theme in THEMES:
        fields["tilesMaster" + theme.capitalize()] = templates(theme, root)
    objects = [
        # First: the widgets answer the pointer before the editor reads it.
        {"name": "Widgets", "components": [{"type": "WidgetCanvas", "camera": "Widget Camera"}], "children": [
            widget("Theme", "Dropdown", "Theme", 0.02, 0.215),
            widget("Mode", "Dropdown", "Mode", 0.25, 0.2),
            widget("Pack", "InputField", "Pack", 0.47, 0.15),
            widget("Level", "InputField", "Level", 0.635, 0.15),
            widget("Timer", "InputField", "Timer", 0.80, 0.18)]},
        {"name": "Board Camera", "tag": "MainCamera", "position": [centre[0], centre[1], -60], "components": [
            {"type": "Camera", "orthographic": True, "orthographicSize": 22, "nearClipPlane": 0.3,
             "farClipPlane": 400, "isMain": True, "rect": [0, 0.36, 1, 0.53], "backgroundColor": "#1D2B4F"}]},
        {"name": "UI Camera", "position": [UI_X, 0, -20], "components": [
            {"type": "Camera", "orthographic": True, "orthographicSize": UI_SIZE, "nearClipPlane": 0.3,
             "farClipPlane": 60, "depth": 1, "clearColor": False}]},
        {"name": "Widget Camera", "position": [100000, 0, -10], "components": [
            {"type": "Camera", "orthographic": True, "orthographicSize": UI_SIZE, "nearClipPlane": 0.3,
             "farClipPlane": 20, "depth": 2, "clearColor": False, "allowMSAA": False}]},
        panel("TopPanel", 0.0, 0.11),
        panel("BottomPanel", 0.64, 1.0),
        {"name": "Sun", "rotation": [35, -25, 0], "components": [{"type": "Light", "intensity": 1.0}]},
        {"name": "LevelEditor", "components": [fields]},
        {"name": "Board", "children": [{"name": "TileMaster", "template": "tiles/normal/10"}]},
        {"name": "TileBox", "template": "scene/TileBox", "position": [centre[0], centre[1], 1.45]},
        controls(),
    ]
    return {"objects": objects}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(os.path.join(root, "assets", "scenes", "SceneLevelEditor.json"), "w") as f:
        json.dump(scene(root), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
