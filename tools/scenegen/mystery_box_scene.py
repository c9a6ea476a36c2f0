#!/usr/bin/env python3
"""Writes the free-gift scene (assets/scenes/SceneMysteryBox.json).

Three gift boxes stand in a column in front of the camera; each lid hangs from a hinge at the
box's back edge (the hinge is turned half round, so the lid's own "open" rotation lifts its front).
While the gift is not due, the boxes wait ten units to the left and the timer panel with the
countdown, the skip button and the close button stands in their place. Run from the repository root."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game_scene import box, text, button, sound, mat, localizer  # noqa: E402

CAM = "Main Camera"
BOX_COLOURS = [("#E8434B", "#FFD23F"), ("#3E7BFA", "#FFF3B0"), ("#2DBE7E", "#FF8FC7")]
BOX_Y = [2.9, -0.1, -3.1]
GOLD = "#FFC21A"
TEXT_DARK = "#1E2433"
WHITE = "#FFFFFF"
LABEL_SCALE = 0.05  # labels are drawn small-scaled: a prize icon sits 20 label units above its label


def shape(name, mesh, colour, pos=(0, 0, 0), rot=None, scale=None, shader="Diffuse", active=True, children=None):
    o = {"name": name, "position": list(pos), "components": [
        {"type": "MeshFilter", "mesh": mesh},
        {"type": "MeshRenderer", "materials": [mat(colour, shader)], "castShadows": False}]}
    if rot:
        o["rotation"] = list(rot)
    if scale:
        o["scale"] = list(scale)
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def key_icon(name, pos=(0, 0, 0), active=True, scale=1.0):
    """A gold key: a ring bow, a shaft and two teeth."""
    parts = [shape("Bow", {"shape": "torus", "radius": 0.2, "tube": 0.07}, GOLD, (-0.28, 0, 0)),
             shape("Shaft", {"shape": "roundedbox", "size": [0.55, 0.11, 0.1], "radius": 0.04}, GOLD, (0.12, 0, 0)),
             shape("Tooth1", {"shape": "roundedbox", "size": [0.08, 0.16, 0.1], "radius": 0.02}, GOLD, (0.3, -0.1, 0)),
             shape("Tooth2", {"shape": "roundedbox", "size": [0.08, 0.12, 0.1], "radius": 0.02}, GOLD, (0.17, -0.08, 0))]
    o = {"name": name, "position": list(pos), "rotation": [0, 0, 30], "scale": [scale] * 3, "children": parts}
    if not active:
        o["active"] = False
    return o


def hint_icon(name, pos=(0, 0, 0), active=True, scale=1.0):
    """A light bulb: glass, a glowing core and a screw base."""
    parts = [shape("Glass", {"shape": "sphere", "radius": 0.26}, "#FFE066", (0, 0.08, 0)),
             shape("Core", {"shape": "sphere", "radius": 0.13}, "#FFFFFF", (0, 0.1, -0.18), shader="Unlit"),
             shape("Base", {"shape": "cylinder", "radius": 0.12, "height": 0.2}, "#8A94A6", (0, -0.24, 0)),
             shape("Tip", {"shape": "cylinder", "radius": 0.06, "height": 0.06}, "#55607A", (0, -0.36, 0))]
    o = {"name": name, "position": list(pos), "scale": [scale] * 3, "children": parts}
    if not active:
        o["active"] = False
    return o


def prize_icon(name, kind, count):
    spread = 0.32
    items = []
    for i in range(count):
        x = (i - (count - 1) / 2.0) * spread
        z = -0.05 * i
        items.append(key_icon(f"Key{i + 1}", (x, 0.05 * i, z)) if kind == "key"
                     else hint_icon(f"Hint{i + 1}", (x, -0.04 * abs(i - (count - 1) / 2.0), z)))
    return {"name": name, "children": items}


def rays(name):
    """A fan of soft light blades behind the opened box; turned slowly about the view axis."""
    blades = []
    for i in range(8):
        blades.append(shape(f"Blade{i}", {"shape": "quad", "size": [0.5, 5.0, 1]}, "#FFF3A066",
                            (0, 0, 0), rot=(0, 0, i * 22.5), shader="UnlitAdditive"))
    return {"name": name, "position": [0, 0.8, 1.4], "active": False, "children": blades}


def gift_box(i):
    body, ribbon = BOX_COLOURS[i]
    y = BOX_Y[i]
    inner = "#" + "".join("%02X" % (int(body[k:k + 2], 16) * 3 // 5) for k in (1, 3, 5))
    lid = {"name": "Lid", "children": [
        shape("Inside", {"shape": "roundedbox", "size": [2.3, 0.06, 2.05], "radius": 0.02}, inner, (0, -0.02, 1.1)),
        shape("Top", {"shape": "roundedbox", "size": [2.45, 0.45, 2.2], "radius": 0.1}, body, (0, 0.22, 1.1)),
        shape("Band", {"shape": "roundedbox", "size": [0.38, 0.47, 2.22], "radius": 0.05}, ribbon, (0, 0.22, 1.1)),
        shape("LoopL", {"shape": "torus", "radius": 0.26, "tube": 0.08}, ribbon, (-0.24, 0.62, 1.1), rot=(0, 0, 35),
              scale=(1.0, 0.7, 1.0)),
        shape("LoopR", {"shape": "torus", "radius": 0.26, "tube": 0.08}, ribbon, (0.24, 0.62, 1.1), rot=(0, 0, -35),
              scale=(1.0, 0.7, 1.0)),
        shape("Knot", {"shape": "sphere", "radius": 0.13}, ribbon, (0, 0.5, 1.1))]}
    label = {"name": "Label", "position": [0, -0.35, -1.15], "scale": [LABEL_SCALE] * 3, "active": False,
             "components": [{"type": "SdfText", "text": "", "fontSize": 9.0, "faceColor": WHITE,
                             "outlineColor": TEXT_DARK, "outlineWidth": 0.3, "rectSize": [44, 11],
                             "enableAutoSizing": True, "fontSizeMin": 5.0, "fontSizeMax": 9.0},
                            localizer("")],
             # A dark plate behind the prize's name: white letters over the box and its ribbon did not read.
             "children": [shape("Plate", {"shape": "roundedbox", "size": [54, 14, 1], "radius": 3}, TEXT_DARK,
                                (0, 0, 1.5), shader="Unlit")]}
    return {"name": f"Box{i}", "position": [0, y, 0], "rotation": [-14, 0, 0], "components": [
        {"type": "BoxCollider", "size": [2.5, 2.3, 2.3], "center": [0, 0, 0]}], "children": [
        shape("Glow", {"shape": "cylinder", "radius": 1.6, "height": 0.02, "sectors": 32}, "#FFE9A055",
              (0, 0.2, 1.6), rot=(-90, 0, 0), shader="UnlitTransparent", active=False),
        rays("Rays"),
        shape("Body", {"shape": "roundedbox", "size": [2.2, 1.5, 2.0], "radius": 0.12}, body, (0, -0.3, 0)),
        shape("BandFront", {"shape": "roundedbox", "size": [0.38, 1.52, 2.02], "radius": 0.05}, ribbon, (0, -0.3, 0)),
        shape("BandSide", {"shape": "roundedbox", "size": [2.22, 0.34, 2.02], "radius": 0.05}, ribbon, (0, -0.3, 0)),
        {"name": "Hinge", "position": [0, 0.45, 1.0], "rotation": [0, 180, 0], "children": [lid]},
        label]}


def timer_panel():
    p = "TimerPanel"
    return {"name": p, "position": [0, -0.6, -1], "children": [
        box("Panel", [0, 0, 0.2], [4.8, 5.4, 0.3], "#E9DDCB", radius=0.3),
        {"name": "Gift", "position": [0, 1.25, 0.1], "scale": [0.55, 0.55, 0.55], "rotation": [-14, 0, 0], "children": [
            shape("Body", {"shape": "roundedbox", "size": [2.2, 1.5, 2.0], "radius": 0.12}, "#E8434B", (0, -0.3, 0)),
            shape("Band", {"shape": "roundedbox", "size": [0.38, 1.52, 2.02], "radius": 0.05}, "#FFD23F", (0, -0.3, 0)),
            shape("Top", {"shape": "roundedbox", "size": [2.45, 0.45, 2.2], "radius": 0.1}, "#E8434B", (0, 0.67, 0)),
            shape("TopBand", {"shape": "roundedbox", "size": [0.38, 0.47, 2.22], "radius": 0.05}, "#FFD23F",
                  (0, 0.67, 0))]},
        text("Countdown", [0, -0.05, -0.1], "00:00", 0.8, TEXT_DARK, rect=(4.3, 1.1), wrap=True),
        button("Skip", [0, -1.45, -0.05], "Skip (Video)", (3.4, 0.8, 0.2), label_size=0.32),
        button("Close", [2.05, 2.35, -0.05], "X", (0.6, 0.6, 0.2), label_size=0.3)]}


def ribbon():
    return {"name": "TitleRibbon", "position": [0, 5.75, -1.5], "children": [
        box("Band", [0, 0, 0.1], [5.0, 1.05, 0.2], "#D6304A", radius=0.2),
        box("TailL", [-2.55, -0.2, 0.2], [0.9, 0.8, 0.15], "#A82238", radius=0.1),
        box("TailR", [2.55, -0.2, 0.2], [0.9, 0.8, 0.15], "#A82238", radius=0.1),
        {"name": "TitlePick", "position": [0, 0.02, -0.1], "active": False, "components": [
            {"type": "SdfText", "text": "PICK A BOX", "fontSize": 0.6, "faceColor": WHITE, "outlineColor": "#6B0F1E",
             "outlineWidth": 0.25, "rectSize": [4.2, 0.9], "enableAutoSizing": True, "fontSizeMin": 0.3,
             "fontSizeMax": 0.6},
            {"type": "CurvedText", "VertexCurve": [[0, 0, 0, 0], [0.5, 0.05, 0, 0], [1, 0, 0, 0]]},
            localizer("PICK A BOX")]},
        text("TitleWait", [0, 0.02, -0.1], "GIFT BOX", 0.6, WHITE, rect=(4.2, 0.9), outline=0.25,
             outline_colour="#6B0F1E")]}


def counters():
    """The player's keys and hints, placed at the top-left corner by the scene: the count hangs at the
    bottom of its box and the icon beside it, on a dark plate, so both lie whole on screen and read
    over the title ribbon."""
    def counter(name, icon):
        return {"name": name, "position": [0, 0, -7], "active": False, "components": [
            {"type": "SdfText", "text": "0", "fontSize": 0.38, "faceColor": WHITE, "outlineColor": TEXT_DARK,
             "outlineWidth": 0.3, "alignment": 6, "rectSize": [1.6, 0.9]}, localizer("0")], "children": [
            shape("Plate", {"shape": "roundedbox", "size": [1.7, 0.5, 0.3], "radius": 0.2}, TEXT_DARK,
                  (-0.06, -0.13, 0.3), shader="Unlit"),
            icon]}
    return [counter("PlayerKeys", key_icon("Icon", (0.45, -0.13, 0), scale=0.55)),
            counter("PlayerHints", hint_icon("Icon", (0.45, -0.15, 0), scale=0.5))]


def scene():
    boxes = [gift_box(i) for i in range(3)]
    icons = [prize_icon("Key1", "key", 1), prize_icon("Key2", "key", 2), prize_icon("Hint1", "hint", 1),
             prize_icon("Hint2", "hint", 2), prize_icon("Hint3", "hint", 3)]
    s = "Sounds/"
    controller = {
        "type": "MysteryBoxController", "adManager": "AdManager", "music": s + "Music", "boomSound": s + "Boom",
        "kaChingSound": s + "KaChing", "rumbleSound": s + "Rumble", "itemLandSound": s + "ItemLand",
        "openSound": s + "Open", "clickSound": s + "Click", "timerPanel": "TimerPanel", "titleRibbon": "TitleRibbon",
        "titleRibbonActiveRef": "TitleRibbonActiveRef", "titleTextPick": "TitleRibbon/TitlePick",
        "titleTextWait": "TitleRibbon/TitleWait", "subTitleText": "TimerPanel/Countdown",
        "closeButton": "TimerPanel/Close", "backButton": "Back", "skipButton": "TimerPanel/Skip",
        "playerKeyText": "PlayerKeys", "playerHintText": "PlayerHints", "playerKeyIcon": "PlayerKeys/Icon",
        "playerHintIcon": "PlayerHints/Icon",
        "boxes": [f"Box{i}" for i in range(3)], "boxTops": [f"Box{i}/Hinge/Lid" for i in range(3)],
        "boxSunRays": [f"Box{i}/Rays" for i in range(3)], "boxLights": [f"Box{i}/Glow" for i in range(3)],
        "prizeIcons": ["PrizeIcons/" + n for n in ("Key1", "Key2", "Hint1", "Hint2", "Hint3")],
        "iconTexts": [f"Box{i}/Label" for i in range(3)],
        "keyIconParticle": "Templates/KeyParticle", "hintIconParticle": "Templates/HintParticle"}
    objects = [
        {"name": CAM, "tag": "MainCamera", "position": [0, 0, -20], "components": [
            {"type": "Camera", "fieldOfView": 42, "nearClipPlane": 0.3, "farClipPlane": 200, "isMain": True,
             "backgroundColor": "#2A1B4F"}]},
        {"name": "Sun", "rotation": [30, -20, 0], "components": [{"type": "Light", "intensity": 1.0}]},
        shape("Backdrop", {"shape": "quad", "size": [60, 60, 1]}, "#34236A", (0, 0, 12), shader="Unlit"),
        shape("Halo", {"shape": "cylinder", "radius": 6.5, "height": 0.02, "sectors": 48}, "#4A3590", (0, 0.5, 11),
              rot=(-90, 0, 0), shader="Unlit"),
        ribbon(),
        {"name": "TitleRibbonActiveRef", "position": [0, 3.6, -1.5]},
        timer_panel(),
        *boxes,
        {"name": "PrizeIcons", "children": icons},
        *counters(),
        button("Back", [0, -6.2, -1], "BACK", (2.4, 0.8, 0.2), label_size=0.34),
        {"name": "Templates", "position": [0, -100, 0], "children": [
            key_icon("KeyParticle", active=False), hint_icon("HintParticle", active=False)]},
        {"name": "AdManager", "components": [{"type": "AdsManager", "musicInScene": s + "Music"},
                                             {"type": "AdsRewardedVideos", "adsManager": "AdManager"}]},
        {"name": "Quality", "components": [{"type": "AndroidDevicePerformance"},
                                           {"type": "AndroidQualityApplicator", "cameraGameScene": CAM}]},
        {"name": "Sounds", "children": [
            sound("Music", "music_menu_loop", 0.6, True), sound("Boom", "gift_box_boom"),
            sound("KaChing", "gift_box_open"), sound("Rumble", "gift_box_rumble"), sound("ItemLand", "item_land"),
            sound("Open", "reward_ding"), sound("Click", "button_click")]},
        {"name": "MysteryBoxController", "components": [controller]},
    ]
    objects[-2]["children"][0]["components"][0]["playOnAwake"] = True
    return {"objects": objects}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(os.path.join(root, "assets", "scenes", "SceneMysteryBox.json"), "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
