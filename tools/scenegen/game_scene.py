#!/usr/bin/env python3
"""Writes the play scene files (assets/scenes/SceneGame.json and SceneGameForCapture.json).

The scene holds every reference and value the play-scene code expects the scene to provide:
screens, templates, texts, sounds and camera poses. The heads-up display, the button bar, the
dimming layer and the cards are children of the camera, so they keep their place on screen
whatever the camera's distance to the board. Run from the repository root."""
import json
import os
import sys

import capture_rig
import dialogs
import shop_panels

TILE = 4.5               # cell size: the reference tile's rendered width
HUD_Z = 10.0             # camera-space depth of the heads-up display and buttons
OVERLAY_Z = 9.8          # the dimming layer sits just in front of it
CARD_Z = 9.5             # cards in front of the layer

BLUE = "#2B59C3"
BUTTON = "#FFF0DC"       # the pop-up button colour the cards also tint with
TEXT_DARK = "#1E2433"
WHITE = "#FFFFFF"


def mat(colour, shader="Diffuse"):
    return {"shader": shader, "color": colour}


def box(name, pos, size, colour, radius=0.12, collider=False, shader="Diffuse", children=None, active=True):
    comps = [{"type": "MeshFilter", "mesh": {"shape": "roundedbox", "size": size, "radius": radius}},
             {"type": "MeshRenderer", "materials": [mat(colour, shader)], "castShadows": False}]
    if collider:
        comps.append({"type": "BoxCollider", "size": size})
    o = {"name": name, "position": pos, "components": comps}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def text(name, pos, value, size, colour=WHITE, align=4, rect=(4.6, 0.8), outline=0.0, outline_colour=TEXT_DARK,
         font="SohomaExtrabold_SDF", active=True, wrap=False, fit=False):
    comp = {"type": "SdfText", "text": value, "font": font, "fontSize": size, "faceColor": colour,
            "alignment": align, "rectSize": list(rect)}
    if wrap:
        # Long texts wrap inside their box and shrink to fit it.
        comp.update({"wordWrapping": True, "enableAutoSizing": True, "fontSizeMin": size * 0.6, "fontSizeMax": size})
    else:
        # Every text fits its box in every language: it shrinks when a translation runs long.
        comp.update({"enableAutoSizing": True, "fontSizeMin": size * (0.45 if fit else 0.5), "fontSizeMax": size})
    if outline > 0:
        comp["outlineWidth"] = outline
        comp["outlineColor"] = outline_colour
    o = {"name": name, "position": pos, "components": [comp, localizer(value)]}
    if not active:
        o["active"] = False
    return o


def localizer(value, numeric=None):
    """Puts a placed text into the player's language at scene start; numbers, signs and texts the
    code fills in only take the language's font."""
    if numeric is None:
        numeric = not any(c.isalpha() for c in value) and value != ""
    return {"type": "Localizer", "IsNumeric": numeric}


def button(name, pos, label, size=(1.5, 0.55, 0.2), colour=BUTTON, label_size=0.26, label_colour=TEXT_DARK):
    return box(name, pos, list(size), colour, radius=0.12, collider=True,
               children=[text("Label", [0, 0, -0.14], label, label_size, label_colour,
                              rect=(size[0] * 0.8, size[1]), fit=True)])


def with_components(o, *components):
    o["components"] = o.get("components", []) + list(components)
    return o


def sound(name, clip, volume=1.0, loop=False):
    return {"name": name, "components": [{"type": "AudioSource", "clip": "sounds/" + clip, "volume": volume,
                                          "loop": loop}]}


def star(name, pos, lit, active=True, radius=0.3):
    colour = "#FFC21A" if lit else "#5A6A8A"
    # A five-pointed star facing the camera; its mesh is built by StarShape.
    o = {"name": name, "position": pos, "components": [
        {"type": "MeshFilter"},
        {"type": "StarShape", "outerRadius": radius, "innerRadius": radius * 0.45, "depth": 0.1},
        {"type": "MeshRenderer", "materials": [mat(colour)], "castShadows": False}]}
    if not active:
        o["active"] = False
    return o


def curved(o):
    """A title bent along a gentle arc, as every card title is; it shrinks to fit its box."""
    sdf = o["components"][0]
    sdf.update({"enableAutoSizing": True, "fontSizeMin": sdf["fontSize"] * 0.45, "fontSizeMax": sdf["fontSize"]})
    # The bend grows with the text's width to the power 1.65; in these units a peak of 0.02 lifts
    # the middle of a card-wide title by about a sixth of a unit.
    o["components"].append({"type": "CurvedText", "VertexCurve": {
        "keys": [[0, 0, 0.06, 0.06], [0.5, 0.02, 0, 0], [1, 0, -0.06, -0.06]]}})
    return o


def picture(name, pos, size):
    """A flat picture facing the camera; its texture is set by the code."""
    return {"name": name, "position": pos, "components": [
        {"type": "MeshFilter", "mesh": {"shape": "quad", "size": [size[0], size[1], 1]}},
        {"type": "MeshRenderer", "materials": [{"shader": "Unlit", "color": "#FFFFFF"}], "castShadows": False}]}


def key_shape(name, colour="#FFC21A"):
    """A key lying across the card: a ring bow, a shaft and two teeth."""
    gold = [mat(colour)]
    def part(n, pos, mesh, rot=None):
        o = {"name": n, "position": pos, "components": [{"type": "MeshFilter", "mesh": mesh},
                                                        {"type": "MeshRenderer", "materials": gold}]}
        if rot:
            o["rotation"] = rot
        return o
    return {"name": name, "children": [
        part("Bow", [-0.32, 0, 0], {"shape": "torus", "radius": 0.16, "tube": 0.055}),
        part("Shaft", [0.12, 0, 0], {"shape": "roundedbox", "size": [0.6, 0.09, 0.09], "radius": 0.03}),
        part("Tooth1", [0.3, -0.08, 0], {"shape": "roundedbox", "size": [0.07, 0.16, 0.09], "radius": 0.02}),
        part("Tooth2", [0.4, -0.06, 0], {"shape": "roundedbox", "size": [0.07, 0.12, 0.09], "radius": 0.02})]}


def particles(name, pos, colour, count_rate=0.0, speed=6.0, size=0.35, life=0.9, gravity=6.0, play=False):
    return {"name": name, "position": pos, "components": [
        {"type": "ParticleSystem", "startLifetime": life, "startSpeed": speed, "startSize": size,
         "startColor": colour, "endColor": colour[:7] + "00", "gravity": gravity, "emissionRate": count_rate,
         "shapeRadius": 0.3, "playOnAwake": play, "loop": False, "duration": 0.3, "maxParticles": 300,
         "material": {"shader": "Particle", "color": "#FFFFFF"}}]}


CAM = "Main Camera"
HUD = CAM + "/HUD"
BAR = CAM + "/ButtonBar"
CARDS = CAM + "/Cards"
SOUNDS = "Sounds"


def backed(o):
    """A display text on a blue plate like the panels beside it: white on a pale sky or sun would
    not read."""
    o["children"] = [box("Back", [0, 0, 0.12], [1.8, 0.42, 0.06], BLUE, radius=0.1)]
    return o


def hud():
    return {"name": "HUD", "position": [0, 0, HUD_Z], "children": [
        text("PackTitle", [0, 4.25, 0], "", 0.34, WHITE, rect=(5.0, 0.6), outline=0.2),
        box("LevelPanel", [-1.75, 3.45, 0.1], [1.5, 0.95, 0.15], BLUE, children=[
            text("Caption", [0, 0.22, -0.1], "LEVEL", 0.17, "#BFD3FF", rect=(1.4, 0.3)),
            text("Number", [0, -0.14, -0.1], "1", 0.36, WHITE, rect=(1.4, 0.5))]),
        box("MovesPanel", [1.75, 3.45, 0.1], [1.5, 0.95, 0.15], BLUE, children=[
            text("Caption", [0, 0.22, -0.1], "MOVES", 0.17, "#BFD3FF", rect=(1.4, 0.3)),
            text("Count", [0, -0.14, -0.1], "0", 0.36, WHITE, rect=(1.4, 0.5))]),
        star("Star1", [-0.55, 3.45, 0], True, active=False),
        star("Star2", [0, 3.6, 0], True, active=False),
        star("Star3", [0.55, 3.45, 0], True, active=False),
        star("StarOff1", [-0.55, 3.45, 0.02], False),
        star("StarOff2", [0, 3.6, 0.02], False),
        star("StarOff3", [0.55, 3.45, 0.02], False),
        backed(text("Target", [-1.2, 2.72, 0], "", 0.2, WHITE, rect=(2.3, 0.4), outline=0.15)),
        backed(text("Best", [1.2, 2.72, 0], "", 0.2, WHITE, rect=(2.3, 0.4), outline=0.15)),
    ]}


def button_bar():
    y = -4.0
    def bar_button(name, x, glyph, colour):
        return box(name, [x, y, 0], [1.05, 1.05, 0.22], colour, radius=0.2, collider=True,
                   children=[text("Icon", [0, 0, -0.15], glyph, 0.42, WHITE, rect=(1.0, 1.0), outline=0.15)])
    hint = bar_button("Hint", 1.95, "?", "#F2A541")
    hint["children"] += [
        box("Ribbon", [0.42, 0.42, -0.14], [0.46, 0.34, 0.06], "#D63B3B", radius=0.08, children=[
            text("Count", [0, 0, -0.06], "3", 0.2, WHITE, rect=(0.46, 0.34))]),
        box("RibbonIpad", [0.42, 0.42, -0.14], [0.46, 0.34, 0.06], "#D63B3B", radius=0.08, active=False, children=[
            text("Count", [0, 0, -0.06], "3", 0.2, WHITE, rect=(0.46, 0.34))]),
        box("Light", [0, 0, 0.02], [1.25, 1.25, 0.1], "#FFF3A0", radius=0.25, shader="Unlit", active=False)]
    editor = bar_button("LevelEditor", 0, "E", "#777777")
    editor["position"] = [-1.95, y + 1.25, 0]  # above the menu button; shown only in a test play
    editor["active"] = False
    force = bar_button("ForceHints", 0, "H", "#777777")
    force["active"] = False
    return {"name": "ButtonBar", "position": [0, 0, HUD_Z], "components": [
        {"type": "GameUI", "buttonMenu": BAR + "/Menu", "buttonFastForward": BAR + "/FastForward",
         "buttonReplay": BAR + "/Replay", "buttonLevelEditor": BAR + "/LevelEditor",
         "buttonHint": BAR + "/Hint", "buttonForceHints": BAR + "/ForceHints", "buttonSound": SOUNDS + "/Click"}],
        "children": [bar_button("Menu", -1.95, "II", BLUE), bar_button("Replay", -0.65, "R", BLUE),
                     bar_button("FastForward", 0.65, ">>", BLUE), hint, editor, force]}


def overlay():
    return {"name": "DarkOverlay", "position": [0, 0, OVERLAY_Z], "active": False, "components": [
        {"type": "MeshFilter", "mesh": {"shape": "quad", "size": [30, 30, 1]}},
        {"type": "MeshRenderer", "materials": [{"shader": "UnlitTransparent", "color": "#0B1020B3"}],
         "castShadows": False},
        {"type": "BoxCollider", "size": [30, 30, 0.1]},
        {"type": "DarkOverlay", "darkOverlayMaterial": {"shader": "UnlitTransparent", "color": "#0B1020B3"},
         "darkOverlayCollider": CAM + "/DarkOverlay"}]}


def panel(name, size, colour="#F7F2EA"):
    return box(name, [0, 0, 0.2], size, colour, radius=0.25)


def card(name, component, children, height):
    off = [-25.0, 0.0, CARD_Z]  # parked off screen, 25 units to the left
    return {"name": name, "position": off, "components": [component],
            "children": [panel("Panel", [4.5, height, 0.25])] + children}


def cards():
    c = CARDS
    anchor = {"name": "Anchor", "position": [0, 0.2, CARD_Z]}
    pause = card("PauseCard", {"type": "PauseMenu", "gameController": "GameController",
                               "settingsUI": c + "/SettingsCard", "activePosReference": c + "/Anchor",
                               "darkOverlay": CAM + "/DarkOverlay", "mainMenuButton": c + "/PauseCard/MainMenu",
                               "resumeButton": c + "/PauseCard/Resume", "settingsButton": c + "/PauseCard/Settings",
                               "buttonSound": SOUNDS + "/Click", "dingSound": SOUNDS + "/MenuDing"},
                 [curved(text("Title", [0, 1.6, -0.1], "PAUSED", 0.42, TEXT_DARK, rect=(4.2, 0.7))),
                  button("Resume", [0, 0.6, -0.05], "RESUME", (3.2, 0.7, 0.2)),
                  button("Settings", [0, -0.35, -0.05], "SETTINGS", (3.2, 0.7, 0.2)),
                  button("MainMenu", [0, -1.3, -0.05], "MENU", (3.2, 0.7, 0.2))], 4.4)
    settings = dialogs.settings_card(sys.modules[__name__], c + "/SettingsCard", c + "/Anchor", CAM + "/DarkOverlay",
                                     SOUNDS + "/Click", pause_menu=c + "/PauseCard",
                                     language=c + "/LanguageCard", position=(-25.0, 0.0, CARD_Z),
                                     scale=(1 / 3, 1, 1 / 3))
    shop = shop_panels.hint_shop_card(card, c + "/ShopCard", CAM + "/DarkOverlay", SOUNDS, ad_manager="AdsManager",
                                      game_controller="GameController")
    # The tutorial title is narrower than the card's other titles (the close button's corner), so
    # the longest translations shrink a little further.
    tutorial_title = curved(text("Title", [0, 2.07, -0.1], "", 0.32, TEXT_DARK, rect=(3.25, 0.42)))
    tutorial_title["components"][0]["fontSizeMin"] = 0.15
    tutorial = card("TutorialCard", {"type": "GameDialog", "darkOverlay": CAM + "/DarkOverlay",
                                     "activePositionRef": c + "/Anchor", "titleText": c + "/TutorialCard/Title",
                                     "dialogText": c + "/TutorialCard/Text",
                                     "dialogTextShadow": c + "/TutorialCard/TextShadow",
                                     "dialogImage": c + "/TutorialCard/Picture", "okayButton": c + "/TutorialCard/Okay",
                                     "closeButtonX": c + "/TutorialCard/Close", "buttonSound": SOUNDS + "/Click"},
                    # The title keeps clear of the close button at the top-right corner.
                    [tutorial_title,
                     picture("Picture", [0, 0.55, -0.08], [3.4, 2.55]),
                     text("TextShadow", [0.025, -1.245, -0.09], "", 0.2, "#00000040", rect=(4.0, 0.9), wrap=True),
                     text("Text", [0, -1.22, -0.1], "", 0.2, TEXT_DARK, rect=(4.0, 0.9), wrap=True),
                     button("Okay", [0, -2.15, -0.05], "OK", (2.0, 0.6, 0.2)),
                     button("Close", [1.9, 2.6, -0.05], "X", (0.55, 0.55, 0.2))], 5.8)
    r = c + "/ResultCard"
    result = card("ResultCard", {
        "type": "EndGameUI", "activePosReference": c + "/Anchor", "gameDialog": c + "/TutorialCard",
        "rateMePrompt": c + "/RatePrompt",
        "adsManager": "AdsManager", "hintParticles": r + "/HintPanel/RewardBurst",
        "magicDust": r + "/HintPanel/MagicDust", "hintIcon": r + "/HintPanel/HintIcon",
        "floatingHintText": r + "/HintPanel/HintAdded", "rewardedHintTitle": r + "/HintPanel/Title",
        "rewardedHintText": r + "/HintPanel/Watch/Label", "rewardedHintWatchAdText": r + "/HintPanel/WatchAd",
        "keyParticles": r + "/KeyPanel/KeyBurst", "rewardedHintButtonParticles": r + "/HintPanel/HintBurst",
        "keyAddedText": r + "/KeyPanel/KeyAdded", "endGameStar1": r + "/Stars/Star1",
        "endGameStar2": r + "/Stars/Star2", "endGameStar3": r + "/Stars/Star3",
        "menuButton": r + "/Buttons/Menu", "restartButton": r + "/Buttons/Restart",
        "nextLevelButton": r + "/Buttons/Next", "rewardedHintButton": r + "/HintPanel/Watch",
        "rewardedHintButtonDisabled": r + "/HintPanel/WatchOff", "hintCounter": r + "/HintPanel/Count",
        "titleText": r + "/Title", "targetMovesText": r + "/Target", "moveCountText": r + "/Moves",
        "moveCountTextShadow": r + "/MovesShadow", "keyNumText": r + "/KeyPanel/Count",
        "levelProgressText": r + "/Progress/Text", "buttonSound": SOUNDS + "/Click",
        "dingSound": SOUNDS + "/FinishDing", "keyDingSound": SOUNDS + "/KeyDing",
        "progressTickerSound": SOUNDS + "/ProgressTick", "buttonsPanel": r + "/Buttons", "keyPanel": r + "/KeyPanel",
        "rewardedHintPanel": r + "/HintPanel", "keyProperObject": r + "/KeyPanel/Key",
        "levelProgressBar": r + "/Progress", "raisedBy": 0.25},
        [curved(text("Title", [0, 2.45, -0.1], "", 0.4, TEXT_DARK, rect=(3.9, 0.7))),
         {"name": "Stars", "position": [0, 1.6, -0.1], "children": [
             star("Star1", [-0.8, -0.05, 0], True, active=False, radius=0.36),
             star("Star2", [0, 0.1, 0], True, active=False, radius=0.42),
             star("Star3", [0.8, -0.05, 0], True, active=False, radius=0.36)]},
         text("Target", [0, 0.88, -0.1], "", 0.22, TEXT_DARK, rect=(4.2, 0.4)),
         text("Moves", [0, 0.46, -0.1], "", 0.26, TEXT_DARK, rect=(4.2, 0.45)),
         text("MovesShadow", [0.02, 0.44, -0.09], "", 0.26, "#00000055", rect=(4.2, 0.45), active=False),
         {"name": "Progress", "position": [0, -0.3, -0.1], "components": [
             {"type": "ProgressBar", "barTransform": r + "/Progress/Fill"}], "children": [
             box("Back", [0, 0, 0.02], [3.4, 0.22, 0.06], "#C9C2B5", radius=0.1),
             box("Fill", [-1.7, 0, 0], [3.4, 0.22, 0.08], "#3BB273", radius=0.1),
             text("Text", [0, 0.32, 0], "", 0.16, TEXT_DARK, rect=(3.4, 0.3))]},
         {"name": "KeyPanel", "position": [0, -1.25, -0.1], "children": [
             key_shape("Key"),
             text("Count", [0.85, 0, 0], "0", 0.24, TEXT_DARK, rect=(0.8, 0.4)),
             {"name": "KeyAdded", "position": [0, 0.5, -0.05], "active": False, "components": [
                 {"type": "SdfText", "text": "+1", "fontSize": 0.26, "faceColor": "#3BB273", "rectSize": [1, 0.4]},
                 localizer("+1"),
                 {"type": "FloatingTextRiser"}]},
             particles("KeyBurst", [0, 0, -0.1], "#FFD54AFF")]},
         {"name": "HintPanel", "position": [0, -1.25, -0.1], "active": False, "children": [
             text("Title", [0, 0.5, 0], "FREE HINT", 0.2, BLUE, rect=(3.0, 0.35)),
             # The offer's button wiggles now and then; the card restarts its rest when it has slid in.
             with_components(button("Watch", [-0.3, 0, 0], "+1 HINT", (2.0, 0.55, 0.2)), {"type": "IconJiggle"}),
             button("WatchOff", [-0.3, 0, 0.01], "+1 HINT", (2.0, 0.55, 0.2), colour="#AAAAAA"),
             text("WatchAd", [-0.3, -0.42, 0], "WATCH AN AD", 0.14, TEXT_DARK, rect=(2.4, 0.3)),
             # The hint the video gives bumps up now and then, beside the button that earns it.
             with_components(box("HintIcon", [1.25, 0, 0], [0.5, 0.5, 0.1], "#F2A541", radius=0.12, children=[
                 text("Glyph", [0, 0, -0.07], "?", 0.3, WHITE, rect=(0.5, 0.5))]),
                 {"type": "PositionClickableJiggle", "addedPosition": [0, 0.08, 0], "breakTime": 1.5,
                  "moveTime": 0.3}),
             text("Count", [1.8, 0, 0], "0", 0.22, TEXT_DARK, rect=(0.6, 0.4)),
             {"name": "HintAdded", "position": [1.25, 0.45, -0.05], "active": False, "components": [
                 {"type": "SdfText", "text": "+1", "fontSize": 0.26, "faceColor": "#3BB273", "rectSize": [1, 0.4]},
                 localizer("+1"),
                 {"type": "FloatingTextRiser"}]},
             particles("MagicDust", [1.25, 0, -0.1], "#FFF3A0FF", count_rate=60.0, speed=2.0, size=0.18, life=0.5,
                       gravity=0.0, play=True) | {"active": False},
             particles("RewardBurst", [1.25, 0, -0.1], "#FFD54AFF"),
             particles("HintBurst", [-0.3, 0, -0.1], "#FFD54AFF")]},
         {"name": "Buttons", "position": [0, -2.3, -0.1], "children": [
             button("Menu", [-1.45, 0, 0], "MENU", (1.3, 0.6, 0.2), label_size=0.22),
             button("Restart", [0, 0, 0], "RETRY", (1.3, 0.6, 0.2), label_size=0.22),
             button("Next", [1.45, 0, 0], "NEXT", (1.3, 0.6, 0.2), label_size=0.22)]}], 5.8)
    pc = c + "/PackCompleteCard"
    pack = card("PackCompleteCard", {"type": "EndGamePackCompleteUI", "activePosReference": c + "/Anchor",
                                     "menuButton": pc + "/Menu", "buttonSound": SOUNDS + "/Click",
                                     "celebrateSound": SOUNDS + "/PackFanfare", "titleText": pc + "/Title",
                                     "packNameText": pc + "/PackName", "explodingStars": pc + "/Burst"},
                [curved(text("Title", [0, 1.3, -0.1], "", 0.36, TEXT_DARK, rect=(4.2, 0.7))),
                 text("PackName", [0, 0.4, -0.1], "", 0.3, BLUE, rect=(4.2, 0.6)),
                 button("Menu", [0, -1.0, -0.05], "OK", (2.0, 0.65, 0.2)),
                 particles("Burst", [0, 0.6, -0.3], "#FFD54AFF", speed=8.0)], 3.8)
    language = dialogs.language_card(sys.modules[__name__], c + "/LanguageCard", c + "/Anchor", c + "/SettingsCard",
                                     SOUNDS + "/Click", overlay=CAM + "/DarkOverlay",
                                     position=(-25.0, 0.0, CARD_Z), close_depth=10.0)
    # The rate prompt comes first among the cards, so it answers a back press before the result card.
    rate = dialogs.rate_prompt(sys.modules[__name__], c + "/RatePrompt", c + "/Anchor", CAM + "/DarkOverlay",
                               SOUNDS + "/Click", position=(-25.0, 0.0, CARD_Z - 0.3))
    return {"name": "Cards", "children": [anchor, rate, pause, settings, shop, tutorial, result, pack, language]}


def sounds():
    return {"name": "Sounds", "children": [
        sound("TileShift", "tile_stop"), sound("CountdownBeep", "countdown_beep"),
        sound("StartBeep", "countdown_go"), sound("StartCar", "car_start"), sound("Click", "button_click"),
        sound("GoalsComplete", "level_won_fanfare"), sound("BallCrash", "ball_crash"),
        sound("CarCrash", "car_crash"), sound("Laser", "portal_whoosh"), sound("Switch", "switch_turn"),
        sound("TileSliding", "tile_slide", 0.7), sound("FinishDing", "reward_ding"),
        sound("Swoosh", "popup_in"), sound("MenuDing", "notification_ping"), sound("TireScreech", "tyre_screech"),
        sound("KeyDing", "key_collected"), sound("ProgressTick", "progress_tick", 0.5, True),
        sound("PackFanfare", "pack_complete_fanfare")]}


def controller():
    s = SOUNDS + "/"
    fields = {
        "type": "GameController", "gameUI": BAR, "shopUI": CARDS + "/ShopCard",
        "settingsUI": CARDS + "/SettingsCard", "langaugeUI": CARDS + "/LanguageCard",
        "gameDialog": CARDS + "/TutorialCard", "adsManager": "AdsManager", "gamecenterManager": "Achievements", "pauseUI": CARDS + "/PauseCard",
        "mainCamera": CAM, "countDownTextMaster": "CountDownDigit", "inGameBackground": "Background",
        "inGameBackgroundImage": "Background/Image", "darkOverlay": CAM + "/DarkOverlay",
        "endGameUI": CARDS + "/ResultCard", "endGamePackCompleteUI": CARDS + "/PackCompleteCard",
        "endGameUIPositionReference": "ResultReference", "levelPanelTransform": HUD + "/LevelPanel",
        "movesPanelTransform": HUD + "/MovesPanel", "menuButton": BAR + "/Menu", "replayButton": BAR + "/Replay",
        "fastForwardButton": BAR + "/FastForward", "hintButton": BAR + "/Hint",
        "hintButtonLightOn": BAR + "/Hint/Light", "ballTemplate": "template:balls/Normal",
        "ballCarTemplate": "template:cars/Car", "ballCrashParticle": "CrashEffect",
        "levelNumberText": HUD + "/LevelPanel/Number", "packTitleText": HUD + "/PackTitle",
        "moveCounterText": HUD + "/MovesPanel/Count", "targetMovesText": HUD + "/Target",
        "bestMovesText": HUD + "/Best", "star1": HUD + "/Star1", "star2": HUD + "/Star2", "star3": HUD + "/Star3",
        "starInactive1": HUD + "/StarOff1", "starInactive2": HUD + "/StarOff2", "starInactive3": HUD + "/StarOff3",
        "tileBox": "TileBox", "tileMaster": "Board/TileMaster",
        "tilesNormalTemplates": "templates:tiles/normal", "tileCarTemplates": "templates:tiles/car",
        "tileIceTemplates": "templates:tiles/ice", "tileTempleTemplates": "templates:tiles/temple",
        "tileMultiTemplates": "templates:tiles/multi", "tileBoxRenderer": "TileBox",
        "hintText": BAR + "/Hint/Ribbon/Count", "hintTextIpad": BAR + "/Hint/RibbonIpad/Count",
        "hintRibbon": BAR + "/Hint/Ribbon", "hintRibbonIpad": BAR + "/Hint/RibbonIpad", "hintHand": "HintHand",
        "soundTileShift": s + "TileShift", "soundCountdownBeep": s + "CountdownBeep",
        "soundStartBeep": s + "StartBeep", "soundStartCar": s + "StartCar", "soundClick": s + "Click",
        "soundGoalsComplete": s + "GoalsComplete", "soundBallCrash": s + "BallCrash",
        "soundCarCrash": s + "CarCrash", "soundLaserSound": s + "Laser", "soundMechanicalSwitch": s + "Switch",
        "tileSlidingSound": s + "TileSliding", "soundFinishDing": s + "FinishDing", "soundSwoosh": s + "Swoosh",
        "soundMenuDing": s + "MenuDing", "soundTireScreech": s + "TireScreech",
        "goObject": "GoSign", "goObjectReferenceTransform": "GoReference", "skidParticleMaster": "SkidMark"}
    return {"name": "GameController", "components": [fields]}


def countdown_digit():
    """The Timer levels' countdown: a large white digit on a dark plate with a gold rim, so it reads at
    a glance on every tile colour and theme. The plate lies back at the ball's middle, so the ball
    stays in front of it where the two meet."""
    def plate(name, radius, z, colour):
        return {"name": name, "position": [0, 0, z], "rotation": [90, 0, 0], "components": [
            {"type": "MeshFilter", "mesh": {"shape": "cylinder", "radius": radius, "height": 0.05, "sectors": 40}},
            {"type": "MeshRenderer", "materials": [mat(colour, "Unlit")], "castShadows": False,
             "receiveShadows": False}]}
    return {"name": "CountDownDigit", "active": False, "components": [
        {"type": "SdfText", "text": "10", "font": "HussarBdRC2CurrencySDF", "fontSize": 2.4,
         "faceColor": "#FFFFFF", "outlineColor": TEXT_DARK, "outlineWidth": 0.2, "rectSize": [2.4, 2.0],
         "enableAutoSizing": True, "fontSizeMin": 1.5, "fontSizeMax": 2.4},
        localizer("10")], "children": [plate("Rim", 1.55, 1.0, "#FFC21A"), plate("Plate", 1.38, 0.95, TEXT_DARK)]}


def no_shadows(o):
    """Screen furniture (the display, the cards, their keys and stars) casts no shadow and takes
    none: the board's shadows stay on the board."""
    for c in o.get("components", []):
        if c.get("type") == "MeshRenderer":
            c["castShadows"] = False
            c["receiveShadows"] = False
    for child in o.get("children", []):
        no_shadows(child)
    return o


def scene(capture=False):
    centre = [1.5 * TILE, -1.5 * TILE]
    objects = [
        {"name": CAM, "tag": "MainCamera", "position": [centre[0], centre[1], -90], "components": [
            {"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.3, "farClipPlane": 400, "isMain": True,
             "backgroundColor": "#1D2B4F"},
            {"type": "GameCamera", "gameCamera": CAM, "cameraReferenceStart": "CameraStart",
             "cameraReferenceEnd": "CameraEnd", "cameraReferencePostEnd": "CameraPostEnd"}],
         "children": [no_shadows(x) for x in (hud(), button_bar(), overlay(), cards())]},
        {"name": "CameraStart", "position": [centre[0], centre[1] - 14, -80], "rotation": [-10, 0, 0]},
        {"name": "CameraEnd", "position": [centre[0], centre[1], -42]},
        {"name": "CameraPostEnd", "position": [centre[0], centre[1] + 2, -50]},
        {"name": "Sun", "rotation": [35, -25, 0], "components": [{"type": "Light", "intensity": 1.0}]},
        {"name": "Achievements", "components": [{"type": "GameCenterPluginManager"}]},
        {"name": "AdsManager", "components": [{"type": "AdsManager"},
                                              {"type": "AdsRewardedVideos", "adsManager": "AdsManager"}]},
        {"name": "Quality", "components": [
            {"type": "AndroidDevicePerformance"},
            {"type": "AndroidQualityApplicator", "cameraGameScene": CAM, "carTileBox": "Themes/2/TileBox",
             "iceTileBox": "Themes/3/TileBox", "multiTileBox": "Themes/5/TileBox"}]},
        sounds(),
        controller(),
        {"name": "Board", "children": [{"name": "TileMaster", "template": "tiles/normal/10"}]},
        {"name": "TileBox", "template": "scene/TileBox", "position": [centre[0], centre[1], 1.45]},
        {"name": "Background", "template": "scene/GameBackground", "position": [centre[0], centre[1] - 4, 30]},
        {"name": "ResultReference", "position": [centre[0], centre[1], -3]},
        {"name": "GoReference", "position": [centre[0], centre[1], -4]},
        {"name": "GoSign", "template": "scene/GoSign", "position": [centre[0] - 100, centre[1], -4], "active": False},
        {"name": "HintHand", "template": "scene/HintHand", "position": [0, 0, -2.5], "active": False},
        countdown_digit(),
        {"name": "SkidMark", "position": [-9999, -999, -999], "components": [
            {"type": "MeshFilter", "mesh": {"shape": "quad", "size": [0.28, 0.28, 1]}},
            {"type": "MeshRenderer", "materials": [{"shader": "UnlitTransparent", "color": "#1A1A1A99"}],
             "castShadows": False}]},
        particles("CrashEffect", [0, 0, -1], "#FFFFFFFF", speed=7.0, size=0.45, life=0.8),
    ]
    if capture:
        objects.append(capture_rig.capture_rig(centre, CAM))
    return {"objects": objects}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    out = os.path.join(root, "assets", "scenes")
    for name, capture in (("SceneGame", False), ("SceneGameForCapture", True)):
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(scene(capture), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
