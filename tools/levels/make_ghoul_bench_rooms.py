"""Writes tests/fixtures/monsters/ghoul-twenty-rooms.json, the level the ghoul benchmark plays: twenty
rooms in a row, each joined to the next by a door both ways and every fifth to the one five on (so the
search has loops to weigh), thirty lights spread over them, the ghoul in the first room and the player
in the last. Run with /usr/bin/python3; the result is committed.
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "tests", "fixtures", "monsters", "ghoul-twenty-rooms.json")
ROOMS, LIGHTS, WIDTH, SPACING = 20, 30, 12.0, 10.0


def name(i):
    return "room-%02d" % i


def main():
    rooms = []
    for i in range(ROOMS):
        rooms.append({"name": name(i), "id": name(i), "components": [
            {"type": "SmallScene", "fields": {"unitz": {"ref": name(i) + "-units"}}}],
            "children": [{"name": "units", "id": name(i) + "-units", "children": []}]})
    links = [(i, i + 1) for i in range(ROOMS - 1)] + [(i, i + 5) for i in range(0, ROOMS - 5, 5)]
    for a, b in links:
        for here, there, x, tx in ((a, b, WIDTH - 1, 1.5), (b, a, 1, WIDTH - 1.5)):
            arrival = "arrive-%s-from-%s" % (name(there), name(here))
            rooms[there]["children"].append({"name": arrival, "id": arrival,
                                             "position": [tx + 0.1 * (here % 3), there * SPACING, 0]})
            rooms[here]["children"].append({"name": "door-to-" + name(there), "position": [x, here * SPACING, 0],
                                            "components": [
                {"type": "BoxCollider", "fields": {"size": [1, 1.6], "offset": [0, 0.8], "isTrigger": True}},
                {"type": "SurveyObject_Door2", "fields": {"Target": {"ref": arrival}}}]})
    for n in range(LIGHTS):
        i = n * ROOMS // LIGHTS
        rooms[i]["children"].append({"name": "light-%02d" % n, "position": [2 + (n % 4) * 2.5, i * SPACING + 3, -0.5],
                                     "components": [{"type": "Light", "fields": {"range": 4, "intensity": 1}}]})
    rooms[0]["children"][0]["children"].append({
        "name": "ghoul", "id": "ghoul", "position": [6, 0, 0], "components": [
            {"type": "Animator", "id": "ghoul-animator", "fields": {"controller": "monsters/ghoul.controller.json"}},
            {"type": "Ghoul", "fields": {"animator": {"ref": "ghoul-animator"}, "judgeSmallScene": {"ref": name(0)}}}]})
    rooms[-1]["children"][0]["children"].append({
        "name": "player", "id": "player", "position": [WIDTH - 3, (ROOMS - 1) * SPACING, 0], "components": [
            {"type": "Rigidbody", "fields": {"gravityScale": 0, "freezeRotation": True}},
            {"type": "BoxCollider", "fields": {"size": [0.5, 1.5], "offset": [0, 0.75]}},
            {"type": "Player", "fields": {"speed": 1}}]})
    objects = [{"name": "GameTimer", "components": [{"type": "GameTimer"}]}] + rooms
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump({"objects": objects}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
