"""The east wing's lighting, for make_rooms_level.py: the rooms' lamps (one flickers in each room), the
dim night through the windows, the lantern each player carries, the lit and unlit looks of the
characters with their hurt flash, and the cameras' screen effects (bloom, a grade towards cold and
grain; the red-plate split that the story asks for through PostEffectManager).

The scene file lists what this adds by name, so the other generators' parts stay apart from it.
"""

ANIM = "anim/rooms/lighting"
EFFECTS = "anim/effects"
LIT = {"shader": "sprite/lit"}
UNLIT = {"shader": "sprite/unlit"}
NIGHT = "#232B3DFF"  # what reaches the rooms from outside: enough to read the walls, not the corners
LAMP = "#FFC98AFF"
SICK_LAMP = "#B8E0C2FF"  # the fluorescent tube in the kitchens
# Lamps stand where the pictures have fittings: x in the room, height above the floor, colour, intensity,
# range; the flickering one is marked.
LAMPS = {
    "east-wing-corridor": [(3.0, 2.4, LAMP, 1.3, 3.6, False), (10.0, 2.4, LAMP, 1.1, 3.2, True),
                           (17.0, 2.4, LAMP, 1.3, 3.6, False)],
    "nurses-station": [(5.0, 2.2, LAMP, 1.4, 4.0, True)],
    "linen-store": [(6.0, 2.0, "#9FA9C8FF", 0.8, 2.6, True)],
    "back-corridor": [(4.0, 2.4, LAMP, 1.2, 3.4, False), (11.0, 2.4, LAMP, 1.0, 3.0, True)],
    "kitchens": [(4.5, 2.6, SICK_LAMP, 1.2, 4.0, True), (11.0, 2.6, SICK_LAMP, 1.0, 3.6, False)],
    "boiler-room": [(3.0, 1.2, "#FF7A3AFF", 1.6, 3.4, True), (7.5, 2.4, LAMP, 0.9, 3.0, False)],
}
# A room not listed gets one plain lamp over its middle.
DEFAULT_LAMPS = [(5.0, 2.4, LAMP, 1.1, 3.4, False)]
# Lamps burn while someone is this far from them along the corridor; farther they wait in the dark.
TURN_ON_DISTANCE = 6.5


def flicker_clip():
    """A failing bulb: steady, two quick drops, a long dim stutter, steady again; 5.3 s and round."""
    keys = [(0.0, 1.0), (1.6, 1.0), (1.65, 0.25), (1.72, 0.95), (1.8, 0.15), (1.9, 1.0), (3.4, 1.0),
            (3.45, 0.35), (3.8, 0.45), (3.85, 0.05), (4.1, 0.1), (4.15, 0.9), (5.3, 1.0)]
    return {"name": "lamp-flicker", "loop": True, "length": 5.3,
            "tracks": [{"property": "lightIntensity", "keys": [{"time": t, "value": v} for t, v in keys]}]}


def red_plate_clip():
    """The red plate slides off the picture and back over 1.4 s, then the effect goes off."""
    keys = [(0.0, [0.0, 0.0]), (0.15, [0.018, 0.004]), (0.5, [-0.012, 0.0]), (0.9, [0.008, -0.003]),
            (1.4, [0.0, 0.0])]
    return {"name": "red-plate-split", "loop": False, "length": 1.5, "tracks": [
        {"property": "enabled", "component": "ColorOffsetPostEffect",
         "keys": [{"time": 0.0, "value": True}, {"time": 1.45, "value": False}]},
        {"property": "material", "component": "ColorOffsetPostEffect", "name": "_offsetColor",
         "keys": [{"time": t, "value": v} for t, v in keys]},
        {"property": "material", "component": "ColorOffsetPostEffect", "name": "_lerp",
         "keys": [{"time": 0.0, "value": 1.0}, {"time": 1.0, "value": 1.0}, {"time": 1.4, "value": 0.0}]}]}


def anims(write):
    write(f"{ANIM}/lamp-flicker.clip.json", flicker_clip())
    write(f"{ANIM}/lamp-flicker.controller.json",
          {"layers": [{"name": "Base", "states": [{"name": "flicker", "clip": f"{ANIM}/lamp-flicker.clip.json"}]}]})
    write(f"{EFFECTS}/red-plate-split.clip.json", red_plate_clip())
    write(f"{EFFECTS}/screen-effects.controller.json",
          {"layers": [{"name": "Base", "default": "rest", "states": [
              {"name": "rest"}, {"name": "color-effect", "clip": f"{EFFECTS}/red-plate-split.clip.json"}]}]})


def light(kind, color, intensity, light_range, spot_angle=None):
    fields = {"lightType": kind, "color": color, "intensity": intensity, "range": light_range}
    if spot_angle is not None:
        fields["spotAngle"] = spot_angle
    return {"type": "Light", "fields": fields}


def light_rooms(room_objects, floor_y):
    """Each room's pictures take the light; its lamps go under the room so the manager knows their room."""
    for room in room_objects:
        name = room["name"]
        for child in room["children"]:
            for component in child.get("components", []):
                if component["type"] == "SpriteRenderer":
                    component["fields"]["material"] = LIT
        for i, (x, height, color, intensity, light_range, flickers) in enumerate(LAMPS.get(name, DEFAULT_LAMPS)):
            lamp = {"name": "lamp-%d" % (i + 1), "position": [x, floor_y(name) + height, 0],
                    "components": [light(0, color, intensity, light_range)]}
            if flickers:
                lamp["components"].append({"type": "Animator",
                                           "fields": {"controller": f"{ANIM}/lamp-flicker.controller.json"}})
            room["children"].append(lamp)


def light_player(player, tag):
    """The lantern's cone ahead of the character (it turns with them), a small glow on them, and the
    lit look with the hurt flash."""
    body = next(c for c in player["children"] if c["name"] == "Body")
    body["components"][0]["fields"]["material"] = LIT
    body["components"].append({"type": "PlayerShaderControl", "id": tag + "-shader", "fields": {
        "SR": {"ref": tag + "-body-picture"}, "Diffuse": LIT, "Default": UNLIT, "AddColor": "#FF4A3AFF"}})
    player["components"][-1]["fields"]["PlayerShaderControlz"] = [{"ref": tag + "-shader"}]
    player["children"] += [
        # Turned a quarter about y, the spot's forward is the character's facing.
        {"name": "Lantern", "id": tag + "-lantern", "position": [0.2, 0.85, 0], "rotation": [0, 90, 0],
         "components": [light(1, "#FFD9A0FF", 1.5, 6.0, 70)]},
        {"name": "LanternGlow", "position": [0.25, 0.8, 0], "components": [light(0, "#FFD9A0FF", 0.9, 1.4)]}]


def camera_effects(camera, story_effects):
    """Bloom for the lamps, a cold grade, grain; the red plate waits switched off for the story, whose
    moments (PostEffectManager's clips) play on the camera that has `story_effects`."""
    camera["components"] += [
        {"type": "QivBloom", "fields": {"shader": "effect/bloom", "luminanceThreshold": 0.55}},
        {"type": "BSCPostEffect", "fields": {"shader": "effect/bsc", "Brightness": 1.0, "Saturation": 0.75,
                                             "Contrast": 1.12}},
        {"type": "NoisePostEffect", "fields": {"shader": "effect/noise", "Cutoff": 0.93, "Color": "#9AA3B870",
                                               "UVMul": 0.003,
                                               "NoiseTex": "sprites/effects/grain-noise.png"}},
        {"type": "ColorOffsetPostEffect", "enabled": False, "fields": {"shader": "effect/color-offset"}}]
    if story_effects:
        camera["components"] += [
            {"type": "Animator", "id": "screen-effects-animator",
             "fields": {"controller": f"{EFFECTS}/screen-effects.controller.json"}},
            {"type": "PostEffectManager", "fields": {"aAnimator": {"ref": "screen-effects-animator"}}}]


def managers():
    """The light manager with the night as its global light."""
    return [
        {"name": "Night", "id": "night-light", "components": [light(3, NIGHT, 1.0, 1.0)]},
        {"name": "LightManager", "components": [{"type": "LightManager", "fields": {
            "globalLight": {"ref": "night-light"}, "turnOnLightDistance": TURN_ON_DISTANCE}}]}]
