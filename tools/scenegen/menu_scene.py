#!/usr/bin/env python3
"""Writes the splash, menu and loading scene files (assets/scenes/SceneSplash.json, SceneMenu.json,
SceneAndroidRedirect.json) and the menu's materials (assets/materials/Menu/).

The menu is seen through four cameras, each looking at its own part of the world so that no camera
draws another's objects: the background, the turntable boards (perspective), the pack list and
level grid (orthographic, below the header, so scrolled buttons never cover it) and the main
camera with the panels, buttons and dialogs on top. The pictures come from picturegen. The
dialogs (settings, language, rate prompt) and the shops share their layouts with the play scene
(dialogs.py, shop_panels.py). Run from the repository root."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dialogs  # noqa: E402
import game_scene  # noqa: E402
import shop_panels  # noqa: E402
from game_scene import localizer  # noqa: E402

TILE = 4.5
DARK = "#3A2E28"
INK = "#1E2433"
BLUE = "#2B59C3"
ORANGE = "#F2A541"
BUTTON = "#FFF0DC"
WHITE = "#FFFFFF"

LISTS_X = 200.0        # the pack list and level grid
TURNTABLE_X = -1000.0  # the turntable boards
BACKDROP_X = -500.0    # the menu background
LIST_VIEW_TOP = 0.78   # the lists' camera covers the screen below this (the header is above)
LIST_HALF_HEIGHT = 4.15
BOARD_SCALE = 0.5
# The main camera shows 10 units top to bottom; panels and dialogs are laid out on a 16-unit
# grid and scaled down by this.
UI = 0.625

# One colour per theme (Normal, Car, Ice, Temple, Multi): open and locked button faces.
OPEN = ["#DCE6F7", "#BDE5B0", "#E6F6FF", "#F2DDAE", "#FAD3E8"]
LOCKED = ["#8C97AD", "#7E9A78", "#8FA9BA", "#A8987A", "#B18FA3"]
# Pack faces, chosen for the pack texts' per-theme colours and their shadows.
PACK_OPEN = ["#D9A55B", "#C8EBB5", "#EAF6FF", "#F6E7C1", "#FBE3F4"]
PACK_LOCKED = ["#8F7E6A", "#7F9478", "#8EA2B3", "#A39579", "#A88CA0"]


def mesh(shape, **kw):
    d = {"shape": shape}
    d.update(kw)
    return d


def renderer(material, cast=False):
    return {"type": "MeshRenderer", "materials": [material], "castShadows": cast}


def obj(name, pos=None, comps=None, children=None, active=True, rotation=None, scale=None, template=None):
    o = {"name": name}
    if template:
        o["template"] = template
    if pos is not None:
        o["position"] = pos
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def box(name, pos, size, colour, radius=0.12, collider=False, shader="Diffuse", children=None, active=True):
    comps = [{"type": "MeshFilter", "mesh": mesh("roundedbox", size=size, radius=radius)},
             renderer({"shader": shader, "color": colour})]
    if collider:
        comps.append({"type": "BoxCollider", "size": size})
    return obj(name, pos, comps, children, active)


def quad(name, pos, size, material, collider=False, active=True, scale=None, children=None):
    comps = [{"type": "MeshFilter", "mesh": mesh("quad", size=[size[0], size[1], 1])}, renderer(material)]
    if collider:
        comps.append({"type": "BoxCollider", "size": [size[0], size[1], 0.3]})
    return obj(name, pos, comps, children, active, scale=scale)


def sdf(name, pos, value, size, colour=DARK, rect=(4.0, 0.8), align=4, auto_min=None, active=True, outline=0.0,
        wrap=False, numeric=None):
    """A placed text in the player's language: it shrinks to fit its box (auto_min; wrap also
    breaks it onto more lines). `numeric` marks a text that is never translated, whatever it reads."""
    c = {"type": "SdfText", "text": value, "fontSize": size, "faceColor": colour, "alignment": align,
         "rectSize": list(rect)}
    if auto_min is not None:
        c.update({"enableAutoSizing": True, "fontSizeMin": auto_min, "fontSizeMax": size})
    if wrap:
        c["wordWrapping"] = True
    if outline:
        c.update({"outlineWidth": outline, "outlineColor": INK})
    return obj(name, pos, [c, localizer(value, numeric)], active=active)


def textmesh(name, pos, value, size, colour=DARK, anchor=4, active=True, numeric=None):
    """A 3D text mesh, for numbers and signs: its Localizer swaps a mesh's font only where the mesh
    has a renderer material, which these have not, so a worded label takes sdf()."""
    return obj(name, pos, [{"type": "TextMesh", "text": value, "characterSize": size, "color": colour,
                            "anchor": anchor}, localizer(value, numeric)], active=active)


def triangle(name, pos, radius, colour):
    # A three-sided prism facing the camera, pointing right: the play sign.
    return obj(name, pos, [{"type": "MeshFilter", "mesh": mesh("cylinder", radius=radius, height=0.1, sectors=3)},
                           renderer({"shader": "Unlit", "color": colour})], rotation=[-90, 0, 0])


def sound(name, clip, volume=1.0, loop=False):
    return obj(name, comps=[{"type": "AudioSource", "clip": "sounds/" + clip, "volume": volume, "loop": loop}])


def camera(name, pos, depth, ortho=None, fov=None, rect=None, clear=False, colour="#000000", main=False):
    c = {"type": "Camera", "depth": depth, "clearColor": clear, "backgroundColor": colour, "nearClipPlane": 0.3,
         "farClipPlane": 200}
    if ortho is not None:
        c.update({"orthographic": True, "orthographicSize": ortho})
    if fov is not None:
        c["fieldOfView"] = fov
    if rect is not None:
        c["rect"] = rect
    if main:
        c["isMain"] = True
    o = obj(name, pos, [c])
    if main:
        o["tag"] = "MainCamera"
    return o


# Materials shared by name (assets/materials/Menu/NAME.json).
def materials():
    tex = lambda name, shader="UnlitTransparent", **kw: dict({"shader": shader, "texture": "Menu/" + name}, **kw)
    out = {
        "Background": tex("Background", "Unlit"),
        "Padlock": tex("Padlock", tiling=[0.5, 0.5], offset=[0, 0.5]),
        "PadlockOpen": tex("Padlock", tiling=[0.5, 0.5], offset=[0.5, 0]),
        "Key": tex("Key"), "Star": tex("Star"), "StarEmpty": tex("StarEmpty"), "Arrow": tex("Arrow"),
        "Dot": tex("Dot", color="#9AA3B5"), "DotFilled": tex("Dot", color=BLUE), "StudioMark": tex("StudioMark"),
        "PackPicture": {"shader": "UnlitTransparent"}, "PackBack": {"shader": "UnlitTransparent"},
    }
    for t in range(1, 6):
        out["Title%d" % t] = tex("Title%d" % t)
    return out


# ---------------------------------------------------------------- the turntable boards

# Per theme: tile folder, ball template, rows of cell codes (0 empty) and the balls' cells.
BOARDS = {
    1: ("normal", [[4, 10, 15], [0, 14, 11], [59, 13, 6]], [("balls/Normal", 0, 0)]),
    2: ("car", [[29, 10, 15], [0, 18, 11], [23, 10, 39]], [("cars/CarRed", 0, 0)]),
    3: ("ice", [[3, 1, 6], [11, 0, 11], [12, 10, 13]], [("balls/Ice", 0, 0)]),
    4: ("temple", [[4, 10, 54], [0, 1, 0], [53, 10, 9]], [("balls/Temple", 0, 0)]),
    5: ("multi", [[4, 10, 9], [1, 63, 1], [4, 10, 9]], [("balls/GumballPink", 0, 0), ("balls/GumballBlue", 0, 2)]),
}


def board(theme, assets):
    folder, rows, balls = BOARDS[theme]
    kids = []
    for r, row in enumerate(rows):
        for c, code in enumerate(row):
            if not code:
                continue
            name = "tiles/%s/%d" % (folder, code)
            if not os.path.exists(os.path.join(assets, "templates", name + ".json")):
                sys.exit("menu_scene: no tile template " + name)
            kids.append(obj("Tile%d_%d" % (c, r), [(c - 1) * TILE, -(r - 1) * TILE, 0], template=name))
    for i, (tmpl, c, r) in enumerate(balls):
        pos = [(c - 1) * TILE, -(r - 1) * TILE, 0.12 if folder == "car" else 0]
        if folder == "car":
            pos[0] += 1.0
        kids.append(obj("Ball%d" % (i + 1), pos, template=tmpl))
    grid = obj("Grid", [0, 0, 0], children=kids, rotation=[90, 0, 0])
    # The board's own y axis is its normal: it spins about it like a record.
    return obj("Board%d" % theme, [TURNTABLE_X, 0, 0], [
        {"type": "MenuBoardTheme", "gameTheme": theme},
        {"type": "BoxCollider", "size": [3 * TILE + 1, 5, 3 * TILE + 1]}], [grid],
        rotation=[-90, 0, 0], scale=BOARD_SCALE)


# ---------------------------------------------------------------- buttons of the lists

def theme_faces(prefix, size, radius, open_colours=OPEN, locked_colours=LOCKED):
    faces = []
    for i in range(5):
        faces.append(box("%sOpen%d" % (prefix, i + 1), [0, 0, 0], size, open_colours[i], radius=radius, active=False))
        faces.append(box("%sLocked%d" % (prefix, i + 1), [0, 0, 0], size, locked_colours[i], radius=radius,
                         active=False))
    return faces


def face_fields(prefix, root):
    names = ["Classic", "Car", "Ice", "Temple", "Multi"]
    f = {}
    for i, n in enumerate(names):
        f["unlocked%sBackground" % n] = "%s/%sOpen%d" % (root, prefix, i + 1)
        f["locked%sBackground" % n] = "%s/%sLocked%d" % (root, prefix, i + 1)
    return f


def pack_button():
    root = "Templates/PackButton"
    w, h = 4.8, 1.6
    kids = theme_faces("Face", [w, h, 0.25], 0.22, PACK_OPEN, PACK_LOCKED) + [
        # A dark band under the stars or key cost, whose colours are light in every theme.
        quad("Band", [0.15, -0.5, -0.17], [2.3, 0.46], {"shader": "UnlitTransparent", "color": "#1E243370"}),
        quad("PictureBack", [-1.65, 0, -0.2], [1.4, 1.4], "Menu/PackBack"),
        quad("Picture", [-1.65, 0, -0.25], [1.12, 1.12], "Menu/PackPicture"),
        # Long translations shrink between the picture and the padlock; a long description breaks onto
        # a second line inside its box, which keeps clear of the band below it.
        sdf("Title", [0.245, 0.45, -0.2], "", 0.44, rect=(2.2, 0.5), align=3, auto_min=0.15),
        sdf("Description", [0.245, -0.02, -0.2], "", 0.24, rect=(2.2, 0.38), align=3, auto_min=0.1, wrap=True),
        quad("StarIcon", [-0.6, -0.5, -0.22], [0.42, 0.42], "Menu/Star"),
        sdf("Percent", [0.5, -0.5, -0.2], "", 0.3, rect=(1.5, 0.4), align=3, numeric=True),
        obj("Locked", [0, 0, 0], children=[
            quad("Grey", [0, 0, -0.16], [w - 0.1, h - 0.1], {"shader": "UnlitTransparent", "color": "#1E243340"}),
            quad("LockIcon", [-0.6, -0.5, -0.3], [0.5, 0.5], "Menu/Padlock"),
            quad("KeyIcon", [0.05, -0.5, -0.3], [0.5, 0.5], "Menu/Key"),
            textmesh("KeyCost", [0.62, -0.5, -0.3], "0", 0.34, anchor=3)]),
        obj("Padlock", [1.88, 0.05, -0.4], [
            {"type": "MeshFilter", "mesh": mesh("quad", size=[0.9, 0.9, 1])}, renderer("Menu/Padlock"),
            {"type": "PackPadlockUnlock", "unlockSFX": "Sounds/PadlockOpen", "unlockParticles": root + "/Padlock/Burst"}],
            [obj("Burst", [0, 0, -0.1], [{"type": "ParticleSystem", "startLifetime": 0.5, "startSpeed": 3.5,
                                         "startSize": 0.18, "startColor": "#FFD54AFF", "endColor": "#FFD54A00",
                                         "gravity": 4.0, "emissionRate": 60, "shapeRadius": 0.3, "loop": False,
                                         "duration": 0.3, "maxParticles": 60,
                                         "material": {"shader": "Particle", "color": WHITE}}])]),
        obj("Exclamation", [2.12, 0.55, -0.4], children=[
            obj("Disc", [0, 0, 0], [{"type": "MeshFilter", "mesh": mesh("cylinder", radius=0.24, height=0.1)},
                                    renderer({"shader": "Unlit", "color": "#E8413C"})], rotation=[-90, 0, 0]),
            sdf("Mark", [0, 0, -0.1], "!", 0.4, WHITE, rect=(0.5, 0.5))]),
    ]
    fields = {"type": "PackButton", "packTitleText": root + "/Title", "packDescriptionText": root + "/Description",
              "padlockLarge": root + "/Padlock", "packLockedUIParent": root + "/Locked",
              "packStarsOrLockedText": root + "/Percent", "packKeysCostText": root + "/Locked/KeyCost",
              "packStarIcon": root + "/StarIcon", "packLockIcon": root + "/Locked/LockIcon",
              "packLockGreyRectangle": root + "/Locked/Grey", "packKeyIcon": root + "/Locked/KeyIcon",
              "packExclamationMark": root + "/Exclamation", "packFlavorRenderer": root + "/Picture",
              "packFlavorBackRenderer": root + "/PictureBack", "packFlavorMaterial": "Menu/PackPicture",
              "packFlavorBackMaterial": "Menu/PackBack"}
    fields.update(face_fields("Face", root))
    return obj("PackButton", [0, 0, 0], [fields, {"type": "BoxCollider", "size": [w, h, 0.3]}], kids)


def level_button():
    root = "Templates/LevelButton"
    w, h = 1.2, 1.3
    stars = []
    for i, x in enumerate([-0.34, 0, 0.34]):
        y = -0.36 if i != 1 else -0.31
        stars.append(quad("Star%d" % (i + 1), [x, y, -0.24], [0.34, 0.34], "Menu/Star", active=False))
        stars.append(quad("StarOff%d" % (i + 1), [x, y, -0.23], [0.34, 0.34], "Menu/StarEmpty"))
    kids = theme_faces("Face", [w, h, 0.25], 0.2) + stars + [
        textmesh("NumberShadow", [0.03, 0.1, -0.2], "1", 0.5, "#FFFFFF99"),
        textmesh("Number", [0, 0.13, -0.22], "1", 0.5, INK),
        quad("Lock", [0, 0.02, -0.26], [0.66, 0.66], "Menu/Padlock", active=False),
        quad("Key", [0.42, 0.5, -0.3], [0.4, 0.4], "Menu/Key", active=False),
    ]
    fields = {"type": "LevelButton", "levelText": root + "/Number", "levelTextHighlight": root + "/NumberShadow",
              "lockObject": root + "/Lock", "keyObject": root + "/Key"}
    for i in range(3):
        fields["star%d" % (i + 1)] = "%s/Star%d" % (root, i + 1)
        fields["starInactive%d" % (i + 1)] = "%s/StarOff%d" % (root, i + 1)
    fields.update(face_fields("Face", root))
    # The button's own renderer is its drop shadow (the grid measures it on tall screens).
    return obj("LevelButton", [0, 0, 0], [
        {"type": "MeshFilter", "mesh": mesh("roundedbox", size=[w, h, 0.1], radius=0.2)},
        renderer({"shader": "UnlitTransparent", "color": "#1E243333"}),
        fields, {"type": "BoxCollider", "size": [w, h, 0.3]}], kids)


# ---------------------------------------------------------------- the menu scene

def turntable_ui():
    # The arrows belong to the turntable's UI, so they go with it wherever the turntable is away;
    # the panel moves only place them.
    ui = "TurntableUI"
    dots = [quad("Dot%d" % i, [-1.0 + 0.5 * i, -2.1, 0], [0.24, 0.24], "Menu/Dot") for i in range(5)]
    play = box("ThemePlay", [0, -5.75, 0], [2.6, 1.1, 0.3], ORANGE, radius=0.3, collider=True,
               children=[triangle("Icon", [0.08, 0, -0.2], 0.36, WHITE)])
    padlock = quad("ThemePadlock", [0, -5.75, 0], [1.3, 1.3], "Menu/Padlock", active=False)
    # Behind the percent badge, so the ball passes under it rather than over its number.
    orbit = obj("Orbiter", [1.55, -5.75, 0.35], [
        {"type": "MeshFilter", "mesh": mesh("sphere", radius=0.16)}, renderer({"shader": "Diffuse", "color": "#F23D4C"}),
        {"type": "MenuBallORotater", "rotateAroundPoint": ui + "/ThemePlay"}])
    return obj("TurntableUI", [0, 0, 0], scale=UI, children=[
        sdf("ThemeTitle", [0, -2.95, 0], "", 0.62, DARK, rect=(6.4, 0.9), auto_min=0.3),
        sdf("ThemeSubtitle", [0, -3.7, 0], "", 0.3, "#6A5A50", rect=(6.4, 0.55), auto_min=0.16),
        box("PercentBadge", [0, -4.45, 0.1], [1.9, 0.72, 0.1], "#3A2E28", radius=0.3, shader="Unlit"),
        textmesh("Percent", [0, -4.45, -0.1], "0%", 0.42),
        obj("Dots", [0, 0, 0], children=dots),
        quad("DotFilled", [0, -2.1, -0.05], [0.3, 0.3], "Menu/DotFilled"),
        play, padlock, orbit,
        quad("ThemeLeftArrow", [-1.85 / UI, 0.69 / UI, 0], [0.6 / UI, 0.6 / UI], "Menu/Arrow", collider=True),
        quad("ThemeRightArrow", [1.85 / UI, 0.69 / UI, 0], [0.6 / UI, 0.6 / UI], "Menu/Arrow", collider=True,
             scale=[-1, 1, 1])])


def level_select_panel():
    top = -8.0 + 16.0 * LIST_VIEW_TOP
    back = quad("LevelBack", [-3.0, 5.55, 0], [0.95, 0.95], {"shader": "UnlitTransparent", "texture": "Menu/Arrow",
                                                              "color": "#FFFFFFCC"}, collider=True)
    return obj("LevelSelectPanel", [0, 0, 0], children=[
        sdf("ThemeName", [0.6, 7.3, 0], "", 0.34, "#6A5A50", rect=(4.2, 0.5), auto_min=0.2),
        box("PercentBadge", [0.6, 6.72, 0.1], [1.3, 0.5, 0.1], "#3A2E28", radius=0.2, shader="Unlit"),
        textmesh("ThemePercent", [0.6, 6.72, -0.1], "0%", 0.3, "#F2E8D8"),
        sdf("ListTitle", [0.5, 5.55, 0], "", 0.62, DARK, rect=(5.0, 0.9), auto_min=0.28),
        back,
        quad("BlurLine", [0, top + 0.03, -0.1], [16, 0.06], {"shader": "UnlitTransparent", "color": "#1E243355"},
             active=False),
        quad("ScrollBarTop", [0, top - 0.1, -0.1], [16, 0.2], {"shader": "UnlitTransparent", "color": "#1E243318"}),
        quad("ScrollBarBottom", [0, -7.9, -0.1], [16, 0.2], {"shader": "UnlitTransparent", "color": "#1E243318"}),
    ], scale=UI)


def key_counter(name, count_colour=DARK, scale=UI):
    return obj(name, [-3.6 * UI, 7.75 * UI, -0.2], scale=scale, children=[
        quad("Icon", [0.3, -0.42, 0], [0.75, 0.75], "Menu/Key"),
        sdf("Count", [1.35, -0.42, 0], "0", 0.44, count_colour, rect=(1.4, 0.6), align=3),
        obj("ClickArea", [0.9, -0.42, 0], [{"type": "BoxCollider", "size": [2.2, 1.0, 0.4]}])])


def locked_dialog():
    d = "LockedPackDialog"
    unlock = box("Unlock", [0, -1.45, -0.15], [4.2, 1.05, 0.25], BUTTON, radius=0.25, collider=True, children=[
        quad("Open", [-1.3, 0, -0.16], [0.8, 0.8], "Menu/PadlockOpen"),
        quad("Key", [0.25, 0, -0.16], [0.7, 0.7], "Menu/Key"),
        textmesh("Cost", [0.75, 0, -0.16], "0", 0.5, INK, anchor=3)])
    preview = box("Preview", [0, -2.75, -0.15], [4.2, 1.05, 0.25], BUTTON, radius=0.25, collider=True, children=[
        triangle("Play", [-0.35, 0, -0.16], 0.34, BLUE), textmesh("One", [0.3, 0, -0.16], "1", 0.5, INK)])
    close = box("Close", [2.65, 3.85, -0.2], [0.8, 0.8, 0.25], "#E8413C", radius=0.2, collider=True,
                children=[textmesh("X", [0, 0, -0.16], "X", 0.45, WHITE)])
    hand_parent = obj("HandAnchor", [4.8, -4.6, 9.06], children=[
        obj("Hand", [-5.9, 2.89, -11.89], template="scene/HintHand", active=False, scale=0.6)])
    counter = key_counter("KeyCounter", scale=1.0)
    return obj(d, [-25.0, 0.3 * UI, -1.0], scale=UI, comps=[{
        "type": "LevelPackPurchaseUI", "menuController": "MenuController", "levelSelectMenu": "LevelSelect",
        "keyLandSFX": "Sounds/KeyLand", "unlockSFX": "Sounds/PadlockOpen", "swooshSFX": "Sounds/Swoosh",
        "buttonSound": "Sounds/Click", "dingSound": "Sounds/Ding", "currentKeyNumText": d + "/KeyCounter/Count",
        "currentKeyObject": d + "/KeyCounter", "keyAnimObject": d + "/KeyCounter/Icon",
        "activePosReference": "DialogAnchor", "darkOverlay": "DarkOverlay", "buyPackKeyCostText": d + "/Unlock/Cost",
        "packLockIcon": d + "/Padlock", "padlockMaterial": "Menu/Padlock", "buyPackButton": d + "/Unlock",
        "previewPackButton": d + "/Preview", "closeButton": d + "/Close", "autoUnlockPackWithKeysOnceShown": False,
        "packFlavorRenderer": d + "/Picture", "packFlavorMaterial": "Menu/PackPicture",
        "packTitleText": d + "/Title", "packTitleTextShadow": d + "/TitleShadow",
        "packDescriptionText": d + "/Description", "particleKeyTemplate": d + "/FlyingKey",
        "hintHand": d + "/HandAnchor/Hand", "scrollBarTop": "LevelSelectPanel/ScrollBarTop",
        "scrollBarBottom": "LevelSelectPanel/ScrollBarBottom"}], children=[
        box("Panel", [0, 0, 0.1], [6.2, 8.6, 0.3], "#F7F2EA", radius=0.35),
        # The title's box stops short of the close button in the corner, so a long title shrinks
        # rather than running under it.
        sdf("TitleShadow", [0.04, 3.56, -0.14], "", 0.56, "#1E243333", rect=(4.2, 0.8), auto_min=0.22),
        sdf("Title", [0, 3.6, -0.16], "", 0.56, INK, rect=(4.2, 0.8), auto_min=0.22),
        quad("PictureFrame", [0, 1.55, -0.1], [2.9, 2.9], {"shader": "UnlitTransparent", "color": "#1E243326"}),
        quad("Picture", [0, 1.55, -0.14], [2.6, 2.6], "Menu/PackPicture"),
        quad("Padlock", [1.25, 0.55, -0.3], [1.2, 1.2], "Menu/Padlock"),
        # Below the title's size however far a long pack title shrinks beside the close button.
        sdf("Description", [0, -0.3, -0.16], "", 0.28, "#6A5A50", rect=(5.6, 0.6), auto_min=0.16),
        unlock, preview, close, counter, hand_parent,
        quad("FlyingKey", [0, 0, -0.6], [0.6, 0.6], "Menu/Key", active=False)])


def overlay():
    return obj("DarkOverlay", [0, 0, -0.5], [
        {"type": "MeshFilter", "mesh": mesh("quad", size=[40, 40, 1])},
        renderer({"shader": "UnlitTransparent", "color": "#0B1020B3"}),
        {"type": "BoxCollider", "size": [40, 40, 0.1]},
        {"type": "DarkOverlay", "darkOverlayMaterial": {"shader": "UnlitTransparent", "color": "#0B1020B3"},
         "darkOverlayCollider": "DarkOverlay"}], active=False)


def sounds():
    return obj("Sounds", children=[
        sound("Click", "button_click"), sound("Swipe", "menu_swipe"), sound("PadlockOpen", "padlock_open"),
        sound("KeyLand", "key_collected"), sound("Swoosh", "popup_in"), sound("Ding", "reward_ding"),
        sound("FinishDing", "reward_ding"), sound("Music", "music_menu_loop", 0.6, True)])


# ---------------------------------------------------------------- the button row and the gift

ROW_Y = -4.5
ROW_SIZE = 0.8


def row_button(name, x, glyph, colour, active=True, icon=WHITE):
    return box(name, [x, ROW_Y, 0], [ROW_SIZE, ROW_SIZE, 0.25], colour, radius=0.18, collider=True, active=active,
               children=[sdf("Icon", [0, 0, -0.16], glyph, 0.42, icon, rect=(ROW_SIZE, ROW_SIZE),
                             outline=0.12 if icon == WHITE else 0.0)])


def gift_button():
    """The gift: a red box with a gold ribbon, the exclamation mark at its corner. The code puts it
    at the screen's right side; its countdown sits under it."""
    return box("Gift", [1.8, -2.7, 0], [0.75, 0.75, 0.4], "#D63B3B", radius=0.12, collider=True, children=[
        box("Ribbon", [0, 0, -0.21], [0.16, 0.77, 0.04], "#FFC21A", radius=0.04),
        box("RibbonAcross", [0, 0, -0.21], [0.77, 0.16, 0.04], "#FFC21A", radius=0.04),
        box("Exclamation", [0.34, 0.34, -0.3], [0.34, 0.34, 0.1], "#FFC21A", radius=0.16, active=False, children=[
            sdf("Mark", [0, 0, -0.07], "!", 0.28, INK, rect=(0.34, 0.34))])])


def button_row():
    return [
        row_button("ShopButton", -1.65, "?", ORANGE),
        # The achievements button's face takes the sign-in tint (white, or grey when signed out).
        row_button("AchievementsIOS", -0.55, "♛", WHITE, active=False, icon="#2E9A5E"),
        row_button("AchievementsButton", -0.55, "♛", WHITE, icon="#2E9A5E"),
        row_button("RatingsButton", 0.55, "★", BLUE),
        row_button("SettingsButton", 1.65, "⚙", BLUE),
        gift_button(),
        sdf("GiftTime", [1.8, -3.25, 0], "", 0.2, DARK, rect=(1.5, 0.32), auto_min=0.12),
        obj("ButtonRow", comps=[{
            "type": "MenuButtonRowUI", "gamecenterManager": "GameServices", "mysteryBoxText": "GiftTime",
            "mysteryBoxExclamation": "Gift/Exclamation", "mysteryBoxButton": "Gift", "shopButton": "ShopButton",
            "settingsButton": "SettingsButton", "achievmentButtonIOS": "AchievementsIOS",
            "achievmentButtonAndroid": "AchievementsButton", "ratingsButton": "RatingsButton"}]),
    ]


# ---------------------------------------------------------------- the dialogs of theme select and the key shop

DIALOG_Z = -1.0


def menu_dialogs():
    """The settings, language and rate-prompt cards and both shops, parked 25 units left of their
    anchor, and the component that hands them to the menu controller."""
    g = game_scene
    parked = (-25.0, 0.3 * UI, DIALOG_Z)
    cards = "Cards"

    def card(name, component, children, height):
        # The shops, like the other cards, shrink to fit a narrow screen.
        c = g.card(name, component, children, height)
        c["components"].append(dialogs.fit())
        return c

    hint = shop_panels.hint_shop_card(card, cards + "/HintShop", "DarkOverlay", "Sounds",
                                      menu_controller="MenuDialogs", ad_manager="Ads")
    keys = shop_panels.key_shop_card(card, cards + "/KeyShop", "DarkOverlay", "Sounds",
                                     menu_controller="MenuDialogs", ad_manager="Ads")
    return [
        dialogs.settings_card(g, "SettingsCard", "DialogAnchor", "DarkOverlay", "Sounds/Click",
                              menu_controller="MenuDialogs", language="LanguageCard", music="Sounds/Music",
                              position=parked),
        dialogs.language_card(g, "LanguageCard", "DialogAnchor", "SettingsCard", "Sounds/Click",
                              overlay="DarkOverlay", position=parked),
        dialogs.rate_prompt(g, "RatePrompt", "DialogAnchor", "DarkOverlay", "Sounds/Click",
                            menu_controller="MenuDialogs", position=(parked[0], parked[1], DIALOG_Z - 0.3)),
        obj(cards, [0, 0, 0], children=[obj("Anchor", [0, 0.3 * UI, DIALOG_Z]), hint, keys]),
        obj("MenuDialogs", comps=[{
            "type": "MenuDialogsUI", "menuController": "MenuController", "shopUI": cards + "/HintShop",
            "shopUIKeys": cards + "/KeyShop", "settingsUI": "SettingsCard", "languageUI": "LanguageCard",
            "rateMeMenu": "RatePrompt"}]),
    ]


def menu_scene(assets):
    list_cam_y = 1.0 - LIST_HALF_HEIGHT
    objects = [
        camera("BackgroundCamera", [BACKDROP_X, 0, -20], -3, ortho=8, clear=True, colour="#F3E6E0"),
        quad("Background", [BACKDROP_X, 0, 0], [12.5, 22], "Menu/Background"),
        camera("TurntableCamera", [TURNTABLE_X, -1.5, -30], -2, fov=50),
        camera("LevelSelectCamera", [LISTS_X, list_cam_y, -20], -1, ortho=LIST_HALF_HEIGHT,
               rect=[0, 0, 1, LIST_VIEW_TOP]),
        camera("Main Camera", [0, 0, -20], 0, ortho=5, main=True),
        obj("Sun", rotation=[40, -25, 0], comps=[{"type": "Light", "intensity": 1.0}]),
        sounds(),
        obj("Ads", comps=[{"type": "AdsManager", "musicInScene": "Sounds/Music"},
                          {"type": "AdsRewardedVideos", "adsManager": "Ads"}]),
        obj("GameServices", comps=[{"type": "GameCenterPluginManager"}]),
        # Before the controller: on a first run the tier is decided before the row reads it.
        obj("Quality", comps=[{"type": "AndroidDevicePerformance"},
                              {"type": "AndroidQualityApplicator", "cameraMenuScene": "Main Camera"}]),
        quad("Title", [0, 4.05, 0], [4.0, 0.78], "Menu/Title1"),
        sdf("GameName", [0, 3.05, 0], "QUENZA", 0.4, DARK, rect=(4.0, 0.6), numeric=True),
        obj("ThemeSelectPanel", [0, 0, 0]),
        turntable_ui(),
        obj("PlayButton", [0, -6.0, 0]),
        level_select_panel(),
        key_counter("KeyCounter"),
        obj("LevelSelect", [LISTS_X, 0, 0], [{
            "type": "LevelSelectMenu", "levelSelectCamera": "LevelSelectCamera", "mainMenuCamera": "Main Camera",
            "levelButtonParent": "LevelSelect/LevelButtons", "packButtonParent": "LevelSelect/PackButtons",
            "masterLevelButton": "Templates/LevelButton", "masterPackButton": "Templates/PackButton",
            "boardTypeTextTitle": "LevelSelectPanel/ListTitle", "keyClickArea": "KeyCounter/ClickArea",
            "scrollBlurLine": "LevelSelectPanel/BlurLine", "curKeyText": "KeyCounter/Count",
            "keyTransform": "KeyCounter"}], [
            obj("PackButtons", [0, 0, 0]), obj("LevelButtons", [-1.5 * 1.3, 0, 0])]),
        obj("Templates", [LISTS_X + 100, 0, 0], children=[pack_button(), level_button()], active=False),
        obj("BoardTemplates", [TURNTABLE_X, 0, 0], children=[board(t, assets) for t in range(1, 6)], active=False),
        obj("Turntable", [TURNTABLE_X, 0, 0], [{
            "type": "MenuTurntable",
            "gameThemeTemplates": ["BoardTemplates/Board%d" % t for t in range(1, 6)],
            "swipeSound": "Sounds/Swipe", "menuTitleImage": "Title",
            "menuTitleMaterialClassic": "Menu/Title1", "menuTitleMaterialCar": "Menu/Title2",
            "menuTitleMaterialIce": "Menu/Title3", "menuTitleMaterialTemple": "Menu/Title4",
            "menuTitleMaterialMulti": "Menu/Title5",
            "dots": ["TurntableUI/Dots/Dot%d" % i for i in range(5)],
            "boardTypeText": "TurntableUI/ThemeTitle",
            "boardDescriptionText": "TurntableUI/ThemeSubtitle",
            "levelSelectBoardTypeText": "LevelSelectPanel/ThemeName",
            "levelSelectBoardPercentText": "LevelSelectPanel/ThemePercent",
            "menuTurntableBoardPercentText": "TurntableUI/Percent",
            "dotFilled": "TurntableUI/DotFilled", "turntableUIParent": "TurntableUI",
            "menuBackgroundMaterial": "Menu/Background", "themePlayButton": "TurntableUI/ThemePlay",
            "themePadlockButton": "TurntableUI/ThemePadlock"}]),
        obj("DialogAnchor", [0, 0.3 * UI, -1.0]),
        overlay(),
        locked_dialog(),
    ] + button_row() + menu_dialogs() + [
        obj("MenuController", comps=[{
            "type": "MenuController", "mainCamera": "Main Camera", "themeSelectCamera": "TurntableCamera",
            "levelSelectBoardTypeText": "LevelSelectPanel/ThemeName", "menuTurntable": "Turntable",
            "levelSelectMenu": "LevelSelect", "levelPackPurchaseUI": "LockedPackDialog", "titleTransform": "Title",
            "titleNumber2Transform": "GameName", "playButton": "PlayButton",
            "playButtonSmaller": "TurntableUI/ThemePlay", "ThemeSelectPanel": "ThemeSelectPanel",
            "ThemeLeftArrow": "TurntableUI/ThemeLeftArrow", "ThemeRightArrow": "TurntableUI/ThemeRightArrow",
            "LevelSelectPanel": "LevelSelectPanel", "LevelBack": "LevelSelectPanel/LevelBack",
            "soundClick": "Sounds/Click", "menuMusic": "Sounds/Music",
            "scrollBarTop": "LevelSelectPanel/ScrollBarTop", "scrollBarBottom": "LevelSelectPanel/ScrollBarBottom"}]),
    ]
    return {"objects": objects}


def splash_scene():
    return {"objects": [
        camera("Main Camera", [0, 0, -20], 0, ortho=8, clear=True, colour="#FFFFFF", main=True),
        quad("Mark", [0, 0.6, 0], [6.0, 3.0], {"shader": "UnlitTransparent", "texture": "Menu/StudioMark",
                                               "color": "#FFFFFF00"},
             children=[sdf("Name", [0, -2.3, -0.1], "QUENZA", 0.8, "#2B3A5500", rect=(6.0, 1.0), numeric=True)]),
        obj("Splash", comps=[{"type": "SplashManager", "veloMintSplash": "Mark", "skipVMFadeOut": True}]),
    ]}


def redirect_scene():
    return {"objects": [
        camera("Main Camera", [0, 0, -20], 0, ortho=8, clear=True, colour="#F3E6E0", main=True),
        obj("Loading", comps=[{"type": "AndroidRedirectScene"}]),
    ]}


def write_json(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    assets = os.path.join(root, "assets")
    scenes = os.path.join(assets, "scenes")
    write_json(os.path.join(scenes, "SceneMenu.json"), menu_scene(assets))
    write_json(os.path.join(scenes, "SceneSplash.json"), splash_scene())
    write_json(os.path.join(scenes, "SceneAndroidRedirect.json"), redirect_scene())
    mats = os.path.join(assets, "materials", "Menu")
    os.makedirs(mats, exist_ok=True)
    for name, m in materials().items():
        write_json(os.path.join(mats, name + ".json"), m)


if __name__ == "__main__":
    main()
