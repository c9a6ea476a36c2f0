#!/usr/bin/env python3
"""Writes assets/scenes/MenuButtonRow.json: theme select's button row on a scene of its own, with
the menu copies of the settings dialog, the language dialog and the rate prompt it opens.

The row runs its own steps here; in the menu scene the menu controller drives them. Run from the
repository root."""
import json
import os
import sys

import dialogs
import game_scene as g

CARD_Z = -1.0
OVERLAY_Z = -0.5


def row_button(name, x, glyph, colour):
    b = g.box(name, [x, -4.2, 0], [1.15, 1.15, 0.3], colour, radius=0.22, collider=True,
              children=[g.text("Icon", [0, 0, -0.2], glyph, 0.55, g.WHITE, rect=(1.1, 1.1), outline=0.15)])
    return b


def scene():
    gift = g.box("Gift", [2.3, 1.6, 0], [1.1, 1.1, 0.5], "#D63B3B", radius=0.15, collider=True, children=[
        g.box("Ribbon", [0, 0, -0.26], [0.22, 1.12, 0.04], "#FFC21A", radius=0.05),
        g.box("Exclamation", [0.45, 0.5, -0.4], [0.42, 0.42, 0.1], "#FFC21A", radius=0.2, children=[
            g.text("Mark", [0, 0, -0.08], "!", 0.34, g.TEXT_DARK, rect=(0.4, 0.4))])])
    overlay = {"name": "DarkOverlay", "position": [0, 0, OVERLAY_Z], "active": False, "components": [
        {"type": "MeshFilter", "mesh": {"shape": "quad", "size": [40, 40, 1]}},
        {"type": "MeshRenderer", "materials": [{"shader": "UnlitTransparent", "color": "#0B1020B3"}],
         "castShadows": False},
        {"type": "BoxCollider", "size": [40, 40, 0.1]},
        {"type": "DarkOverlay", "darkOverlayMaterial": {"shader": "UnlitTransparent", "color": "#0B1020B3"},
         "darkOverlayCollider": "DarkOverlay"}]}
    here = sys.modules["game_scene"]
    objects = [
        {"name": "Main Camera", "position": [0, 0, -12], "components": [
            # Orthographic, as the menu's own main camera: the dialogs' corner placements measure
            # the screen on the camera's near plane.
            {"type": "Camera", "orthographic": True, "orthographicSize": 5, "nearClipPlane": 0.3,
             "farClipPlane": 200, "isMain": True, "backgroundColor": "#2B3A55"}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "intensity": 1.0}]},
        {"name": "Click", "components": [{"type": "AudioSource", "clip": "sounds/button_click"}]},
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "sounds/music_menu_loop", "loop": True,
                                          "volume": 0.6}]},
        g.text("Title", [0, 3.6, 0], "MENU", 0.6, g.WHITE, rect=(5.0, 1.0), outline=0.15),
        row_button("Shop", -2.1, "?", "#F2A541"),
        row_button("AchievementsIOS", -0.7, "♕", "#3BB273"),
        row_button("Achievements", -0.7, "♕", "#3BB273"),
        row_button("Ratings", 0.7, "★", "#2B59C3"),
        row_button("Settings", 2.1, "⚙", "#2B59C3"),
        gift,
        g.text("GiftTime", [2.3, 0.75, 0], "", 0.24, g.WHITE, rect=(1.6, 0.4), outline=0.15),
        overlay,
        {"name": "Anchor", "position": [0, 0.3, CARD_Z]},
        dialogs.rate_prompt(here, "RatePrompt", "Anchor", "DarkOverlay", "Click", menu_controller="Row",
                            position=(-25.0, 0.3, CARD_Z - 0.3)),
        dialogs.settings_card(here, "SettingsCard", "Anchor", "DarkOverlay", "Click", menu_controller="Row",
                              language="LanguageCard", music="Music", position=(-25.0, 0.3, CARD_Z)),
        dialogs.language_card(here, "LanguageCard", "Anchor", "SettingsCard", "Click", overlay="DarkOverlay",
                              position=(-25.0, 0.3, CARD_Z)),
        {"name": "Row", "components": [{
            "type": "MenuButtonRowUI", "rateMeMenu": "RatePrompt", "settingsUI": "SettingsCard",
            "languageUI": "LanguageCard", "menuMusic": "Music", "mysteryBoxText": "GiftTime",
            "mysteryBoxExclamation": "Gift/Exclamation", "mysteryBoxButton": "Gift", "shopButton": "Shop",
            "settingsButton": "Settings", "achievmentButtonIOS": "AchievementsIOS",
            "achievmentButtonAndroid": "Achievements", "ratingsButton": "Ratings", "buttonSound": "Click"}]},
    ]
    return {"objects": objects}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(os.path.join(root, "assets", "scenes", "MenuButtonRow.json"), "w") as f:
        json.dump(scene(), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
