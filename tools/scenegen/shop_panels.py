#!/usr/bin/env python3
"""The reward shops' panels (hint shop and key shop), for the scenes that hold them, and a
preview scene with both (assets/scenes/ShopPreview.json) for the window tests.

A panel is a card parked 25 units left of its anchor; its counter is placed at the screen's
top-left corner by the shop at its first opening, with the counter's icon beside it: the count is
right-aligned against the icon, so one digit or three sit next to it on every screen."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

VIDEO_BUTTON = "#FFF0DC"  # the pop-up button colour: the shops tint the button from it
VIDEO_INK = "#1E7A4A"


def _gs():
    import game_scene
    return game_scene


def spinner():
    gs = _gs()
    dots = []
    for i in range(8):
        import math
        a = math.radians(i * 45)
        r = 0.05 + 0.012 * i
        dots.append({"name": f"Dot{i}", "position": [0.2 * math.cos(a), 0.2 * math.sin(a), 0], "components": [
            {"type": "MeshFilter", "mesh": {"shape": "sphere", "radius": r, "rings": 6, "sectors": 8}},
            {"type": "MeshRenderer", "materials": [gs.mat(VIDEO_INK, "Unlit")], "castShadows": False}]})
    return {"name": "Spinner", "position": [-0.95, 0, -0.14], "active": False, "children": dots}


def play_icon():
    gs = _gs()
    return {"name": "PlayIcon", "position": [-0.95, 0, -0.14], "rotation": [90, 0, 0], "components": [
        {"type": "MeshFilter", "mesh": {"shape": "cylinder", "radius": 0.2, "height": 0.05, "sectors": 3}},
        {"type": "MeshRenderer", "materials": [gs.mat(VIDEO_INK, "Unlit")], "castShadows": False}]}


def video_button(name, pos, label):
    gs = _gs()
    b = gs.box(name, pos, [2.8, 0.75, 0.2], VIDEO_BUTTON, radius=0.15, collider=True, children=[
        gs.text("Label", [0.3, 0, -0.14], label, 0.3, VIDEO_INK, rect=(1.9, 0.6)),
        spinner(), play_icon()])
    return b


def bulb(name, pos, scale=1.0):
    import mystery_box_scene
    return mystery_box_scene.hint_icon(name, pos, scale=scale)


def key(name, pos, scale=1.0):
    import mystery_box_scene
    return mystery_box_scene.key_icon(name, pos, scale=scale)


def counter_plate(x, y=0.0):
    """A dark plate behind a shop's count and icon: they read over the menu's logo and any backdrop,
    and at this size stay clear of the screen's top edge where the shop places them."""
    gs = _gs()
    return gs.box("Plate", [x, y, 0.3], [1.5, 0.46, 0.3], gs.TEXT_DARK, radius=0.2, shader="Unlit")


def counter(name, icon):
    gs = _gs()
    return {"name": name, "position": [0, 2.6, -0.2], "components": [
        {"type": "SdfText", "text": "0", "fontSize": 0.34, "faceColor": "#FFFFFF", "outlineColor": gs.TEXT_DARK,
         "outlineWidth": 0.3, "alignment": 5, "rectSize": [0.9, 0.5]}, gs.localizer("0")],
        "children": [counter_plate(0.3), icon]}


def hint_shop_card(card, path, overlay, sounds, game_controller=None, menu_controller=None, ad_manager="AdManager"):
    """The hint shop card; `card` is the scene's card builder, `path` the card's object path."""
    gs = _gs()
    component = {"type": "ShopGameUI", "adManager": ad_manager, "activePosReference": path.rsplit("/", 1)[0] + "/Anchor",
                 "darkOverlay": overlay, "hintObject": path + "/Counter/Bulb", "hintText": path + "/Counter",
                 "freeHintVideoButton": path + "/Video", "freeHintVideoButtonText": path + "/Video/Label",
                 "backButton": path + "/Back", "videoLoadingSymbol": path + "/Video/Spinner",
                 "playVideoIcon": path + "/Video/PlayIcon", "buttonSound": sounds + "/Click",
                 "dingSound": sounds + "/FinishDing"}
    if game_controller:
        component["gameController"] = game_controller
    if menu_controller:
        component["menuController"] = menu_controller
    return card(path.rsplit("/", 1)[1], component, [
        # Titles stop short of the close button in the corner: a long one shrinks instead.
        gs.text("Title", [0, 1.25, -0.1], "HINTS", 0.42, gs.TEXT_DARK, rect=(2.9, 0.7)),
        bulb("Offer", [-1.2, 0.2, -0.1], 1.3),
        gs.text("FreeHint", [0.55, 0.2, -0.1], "FREE HINT", 0.3, gs.TEXT_DARK, rect=(2.6, 0.6), wrap=True),
        video_button("Video", [0, -0.85, -0.05], "VIDEO"),
        gs.button("Back", [1.85, 1.45, -0.05], "X", (0.55, 0.55, 0.2)),
        counter("Counter", bulb("Bulb", [0.75, 0.01, 0], 0.55))], 3.6)


def key_shop_card(card, path, overlay, sounds, menu_controller=None, ad_manager="AdManager"):
    gs = _gs()
    component = {"type": "ShopGameUIKeys", "adManager": ad_manager,
                 "activePosReference": path.rsplit("/", 1)[0] + "/Anchor", "darkOverlay": overlay,
                 "pack1ButtonFreeVideo": path + "/Video", "pack1Text": path + "/Offer",
                 "pack1PriceText": path + "/Video/Label", "curKeyText": path + "/Counter/Text",
                 "keyTransform": path + "/Counter", "keyCountIcon": path + "/Counter/Key",
                 "backButton": path + "/Back", "videoLoadingSymbol": path + "/Video/Spinner",
                 "playVideoIcon": path + "/Video/PlayIcon", "buttonSound": sounds + "/Click",
                 "dingSound": sounds + "/FinishDing"}
    if menu_controller:
        component["menuController"] = menu_controller
    count = {"name": "Counter", "position": [0, 2.6, -0.2], "children": [
        # The key shop places its counter nearer the top than the hint shop does: its contents sit lower.
        gs.text("Text", [-0.2, -0.1, 0], "0", 0.34, "#FFFFFF", rect=(0.9, 0.5), outline=0.3),
        counter_plate(0.15, -0.1), key("Key", [0.7, -0.1, 0], 0.6)]}
    count["children"][0]["components"][0]["alignment"] = 5
    return card(path.rsplit("/", 1)[1], component, [
        gs.text("Title", [0, 1.25, -0.1], "GET KEYS", 0.42, gs.TEXT_DARK, rect=(3.0, 0.7)),
        key("Big", [-1.2, 0.2, -0.1], 1.4),
        # Clear of the key, and smaller than the title however far a long title shrinks.
        gs.text("Offer", [0.7, 0.2, -0.1], "1 KEY", 0.24, gs.TEXT_DARK, rect=(2.2, 0.6)),
        video_button("Video", [0, -0.85, -0.05], "VIDEO"),
        gs.button("Back", [1.85, 1.45, -0.05], "X", (0.55, 0.55, 0.2)),
        count], 3.6)


def preview_scene():
    """Both shops over a plain backdrop, with an advert manager, for the window tests."""
    gs = _gs()
    cam = "Main Camera"
    cards = cam + "/Cards"
    hint = hint_shop_card(gs.card, cards + "/HintShop", cam + "/DarkOverlay", "Sounds")
    keys = key_shop_card(gs.card, cards + "/KeyShop", cam + "/DarkOverlay", "Sounds")
    return {"objects": [
        {"name": cam, "tag": "MainCamera", "position": [0, 0, -20], "components": [
            {"type": "Camera", "orthographic": True, "orthographicSize": 5.2, "nearClipPlane": 0.3,
             "farClipPlane": 200, "isMain": True, "backgroundColor": "#1D2B4F"}],
         "children": [gs.overlay(), {"name": "Cards", "children": [
             {"name": "Anchor", "position": [0, 0.2, gs.CARD_Z]}, hint, keys]}]},
        {"name": "Sun", "rotation": [35, -25, 0], "components": [{"type": "Light", "intensity": 1.0}]},
        {"name": "Buttons", "position": [0, -3.9, 0], "children": [
            gs.button("Hints", [-1.2, 0.5, 0], "HINTS", (2.2, 0.7, 0.2)),
            gs.button("Keys", [1.2, 0.5, 0], "KEYS", (2.2, 0.7, 0.2)),
            gs.button("Achievements", [-1.2, -0.4, 0], "ACHIEVEMENTS", (2.2, 0.7, 0.2), label_size=0.2),
            gs.button("Alert", [1.2, -0.4, 0], "OK", (2.2, 0.7, 0.2))]},
        {"name": "GameServices", "components": [{"type": "GameCenterPluginManager"}]},
        {"name": "Preview", "components": [{"type": "RewardPreview", "hintShop": cards + "/HintShop",
                                            "keyShop": cards + "/KeyShop", "gamecenterManager": "GameServices",
                                            "hintShopButton": "Buttons/Hints", "keyShopButton": "Buttons/Keys",
                                            "achievementsButton": "Buttons/Achievements",
                                            "alertButton": "Buttons/Alert"}]},
        {"name": "AdManager", "components": [{"type": "AdsManager"},
                                             {"type": "AdsRewardedVideos", "adsManager": "AdManager"}]},
        {"name": "Sounds", "children": [gs.sound("Click", "button_click"), gs.sound("FinishDing", "reward_ding")]}]}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(os.path.join(root, "assets", "scenes", "ShopPreview.json"), "w") as f:
        json.dump(preview_scene(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
