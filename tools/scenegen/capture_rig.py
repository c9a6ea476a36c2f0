"""The demo-capture variant's rig: one capture camera per theme over the board and the menu and
restart buttons, for the controller that switches between them (demo-capture builds only)."""


def capture_rig(centre, cam):
    import game_scene as gs
    cameras = []
    for name, lift, tilt in (("Classic", 0, 0), ("Multi", 2, -8), ("Pyramid", 4, -14), ("Car", 3, -10), ("Ice", 1, -5)):
        cameras.append({"name": "Capture" + name, "active": False,
                        "position": [centre[0], centre[1] - lift * 2.5, -40 - lift], "rotation": [tilt, 0, 0],
                        "components": [{"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.3,
                                        "farClipPlane": 400, "backgroundColor": "#1D2B4F"}]})
    rig = "CaptureRig"
    return {"name": rig, "components": [{
        "type": "GameScreenCaptureController", "activeCamera": cam, "cameraClassic": rig + "/CaptureClassic",
        "cameraMulti": rig + "/CaptureMulti", "cameraPyramid": rig + "/CapturePyramid",
        "cameraCar": rig + "/CaptureCar", "cameraIce": rig + "/CaptureIce", "buttonMenu": rig + "/Menu",
        "buttonRestart": rig + "/Restart"}],
        "children": cameras + [gs.button("Menu", [centre[0] - 5, centre[1] + 11, -2], "MENU", (2.4, 0.9, 0.3)),
                               gs.button("Restart", [centre[0] + 5, centre[1] + 11, -2], "RETRY", (2.4, 0.9, 0.3))]}
