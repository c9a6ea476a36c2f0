"""The settings dialog, the language dialog and the rate prompt, as scene objects.

Every builder takes the scene writer's helper module (text, button, box, panel) and the paths the
dialog refers to, so the play scene and the menu scenes share one layout of each dialog."""

# Each language's button names it in its own language and script, drawn in that script's face.
LANGUAGES = [
    ("englishButton", "English", "English", "SohomaExtrabold_SDF"),
    ("koreanButton", "Korean", "한국어", "NotoSansMonoCJKscBold_Korean_SDF"),
    ("frenchButton", "French", "Français", "SohomaExtrabold_SDF"),
    ("germanButton", "German", "Deutsch", "SohomaExtrabold_SDF"),
    ("portugueseButton", "Portuguese", "Português", "SohomaExtrabold_SDF"),
    ("japaneseButton", "Japanese", "日本語", "NotoSansMonoCJKscBold_Jap_SDF"),
    ("spanishButton", "Spanish", "Español", "SohomaExtrabold_SDF"),
    ("chineseSimpButton", "ChineseSimplified", "简体中文", "NotoSansMonoCJKscBold_ChineseSimplified_SDF"),
    ("chineseTradButton", "ChineseTraditional", "繁體中文", "NotoSansMonoCJKscBold_ChineseTraditional_SDF"),
    ("indonesianButton", "Indonesian", "Bahasa Indonesia", "SohomaExtrabold_SDF"),
    ("italianButton", "Italian", "Italiano", "SohomaExtrabold_SDF"),
    ("russianButton", "Russian", "Русский", "NotoSansMonoCJKscBold_Russian_SDF"),
]

CARD_WIDTH = 4.5


def fit(width=CARD_WIDTH):
    return {"type": "FitToScreenWidth", "width": width}


def settings_card(g, path, anchor, overlay, click, pause_menu=None, menu_controller=None, language=None,
                  music=None, position=(-25.0, 0.0, 0.0), scale=None):
    """The settings dialog. The play scene widens it threefold across at set-up, so its copy there
    is laid out a third as wide (scale)."""
    comp = {"type": "SettingsMenuUI", "activePosReference": anchor, "darkOverlay": overlay,
            "musicButtonText": path + "/Music/Label", "vibrateButtonText": path + "/Vibrate/Label",
            "sfxButtonText": path + "/Sound/Label", "languageButton": path + "/Language",
            "musicButton": path + "/Music", "vibrateButton": path + "/Vibrate", "sfxButton": path + "/Sound",
            "closeButton": path + "/Close", "buttonSound": click}
    for field, value in (("pauseMenu", pause_menu), ("menuController", menu_controller), ("languageUI", language),
                         ("musicSource", music)):
        if value:
            comp[field] = value
    o = {"name": path.split("/")[-1], "position": list(position), "components": [comp, fit()], "children": [
        g.panel("Panel", [CARD_WIDTH, 5.4, 0.25]),
        g.text("Title", [0, 2.05, -0.1], "SETTINGS", 0.42, g.TEXT_DARK, rect=(4.2, 0.7)),
        g.button("Sound", [0, 1.1, -0.05], "SOUND FX ON", (3.4, 0.65, 0.2)),
        g.button("Music", [0, 0.3, -0.05], "MUSIC ON", (3.4, 0.65, 0.2)),
        g.button("Vibrate", [0, -0.5, -0.05], "VIBRATION ON", (3.4, 0.65, 0.2)),
        g.button("Language", [0, -1.3, -0.05], "LANGUAGE", (3.4, 0.65, 0.2)),
        g.button("Close", [0, -2.2, -0.05], "OK", (2.0, 0.6, 0.2))]}
    if scale:
        o["scale"] = list(scale)
    return o


def language_card(g, path, anchor, settings, click, overlay=None, position=(-25.0, 0.0, 0.0), close_depth=0.0):
    """The language dialog: twelve buttons in two columns and a close button the code moves towards
    the screen's top-right corner at its first opening, but no further right or up than its place
    here on the card. In the play scene the code measures that corner 10 units nearer than the
    button stands, so the button waits that much deeper (close_depth)."""
    comp = {"type": "LanguageMenuUI", "activePosReference": anchor, "settingsUI": settings,
            "closeButton": path + "/Close", "buttonSound": click}
    if overlay:
        comp["darkOverlay"] = overlay
    children = [g.panel("Panel", [CARD_WIDTH, 5.6, 0.25]),
                g.text("Title", [0, 2.3, -0.1], "LANGUAGE", 0.4, g.TEXT_DARK, rect=(4.2, 0.6))]
    for i, (field, _, name, font) in enumerate(LANGUAGES):
        x = -1.08 if i % 2 == 0 else 1.08
        y = 1.45 - (i // 2) * 0.72
        b = g.button(field, [x, y, -0.05], name, (2.05, 0.58, 0.2), label_size=0.24)
        label = b["children"][0]
        label["components"][0]["font"] = font
        # A language's own name reads the same in every language.
        label["components"][1]["IsNumeric"] = True
        children.append(b)
        comp[field] = path + "/" + field
    # Wholly inside the card's top-right corner, clear of the title.
    close = g.button("Close", [1.85, 2.35, close_depth - 0.05], "X", (0.6, 0.6, 0.2))
    close["children"][0]["components"][1]["IsNumeric"] = True
    children.append(close)
    return {"name": path.split("/")[-1], "position": list(position), "components": [comp, fit()],
            "children": children}


def rate_prompt(g, path, anchor, overlay, click, menu_controller=None, position=(-25.0, 0.0, 0.0)):
    """The rate prompt: five panels in one dialog; the code keeps the one of its stage in view and
    the others 100 units to its left."""
    comp = {"type": "RateMePrompt", "activePosReference": anchor, "darkOverlay": overlay, "buttonSound": click}
    if menu_controller:
        comp["menuController"] = menu_controller

    def prompt_panel(name, title, buttons):
        comp[name] = path + "/" + name
        kids = [g.panel("Panel", [CARD_WIDTH, 4.2, 0.25]),
                g.text("Title", [0, 1.05, -0.1], title, 0.3, g.TEXT_DARK, rect=(4.0, 1.5), wrap=True)]
        ys = {1: [-1.0], 2: [-0.45, -1.3], 3: [-0.25, -1.0, -1.75]}[len(buttons)]
        for (field, label), y in zip(buttons, ys):
            comp[field] = path + "/" + name + "/" + field
            kids.append(g.button(field, [0, y, -0.05], label, (3.4, 0.62, 0.2), label_size=0.24))
        x = 0.0 if name == "likePromptPanel" else -100.0
        return {"name": name, "position": [x, 0, 0], "children": kids}

    children = [
        prompt_panel("likePromptPanel", "ENJOYING THE GAME?", [("confirmButton", "YES"), ("denyButton", "NOT REALLY")]),
        prompt_panel("fastRateMePanel", "LET US KNOW WHAT YOU THINK!",
                     [("fastRateMeButton", "RATE US"), ("fastContactButton", "CONTACT US"), ("fastBackButton", "BACK")]),
        prompt_panel("rateUsPanel", "WOULD YOU LIKE TO RATE THE GAME?",
                     [("rateButton", "RATE IT"), ("cancelButton", "NO THANKS"), ("askMeLaterButton", "ASK ME LATER")]),
        prompt_panel("contactPanel", "PLEASE SEND US AN EMAIL AND LET US KNOW WHY",
                     [("contactButton", "CONTACT US"), ("dontContactButton", "NO THANK YOU")]),
        prompt_panel("thanksPanel", "THANKS FOR YOUR FEEDBACK", [("thanksButton", "OK")]),
    ]
    return {"name": path.split("/")[-1], "position": list(position), "components": [comp, fit()],
            "children": children}
