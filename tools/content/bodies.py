"""The bodies: per model a body plan (named anchors from its proportions,
the volumes of its silhouette, a palette) and, shared by every model, one
recipe per kind of element that places a few primitives on those anchors.

Coordinates are worked out in metres for a figure standing on y = 0, its
left side at +x and its front towards -z, then written in scene units
(SCALE per metre, CENTRE_Y at the origin), so the body turns about its own
middle. A recipe returns the element's parts and the palette entry it is
drawn in; the mesh builder of the game turns each part into a surface and
splits the element into its cells.

Shapes (what the game's reader accepts):
  capsule    from, to, radius, endRadius (tapers)
  ellipsoid  at, radii (axis-aligned)
  tube       path (2 to 32 points), radius, endRadius
  box        at, size
  shell      over (volume names), inflate, above, below: the silhouette's
             volumes grown by `inflate`, keeping what lies between the
             heights of `above` and `below` (skin, garments, hair)
A point is an anchor's name or [x, y, z]; every part but a shell may carry
"mirror" (a copy at -x) and "offset" (added to its points).
"""

import math

SCALE = 9.0      # scene units per metre
CENTRE_Y = 0.9   # metres above the feet at the scene's origin

# [proportions] -----------------------------------------------------------------
# height: of the whole figure; head: head size; width: shoulders and chest;
# hips; limb: limb thickness; bulk: depth of the trunk. Optional shapes:
# hunch (the zombie's forward lean and outstretched arms), tail (the
# mermaid's tail in place of legs), long_arms, long_hair.

PROPORTIONS = {
    "MALE": dict(height=1.0, head=1.0, width=1.0, hips=1.0, limb=1.0, bulk=1.0),
    "FEMALE": dict(height=0.95, head=0.97, width=0.86, hips=1.1, limb=0.86, bulk=0.92, long_hair=True),
    "ALIEN": dict(height=0.9, head=1.85, width=0.78, hips=0.82, limb=0.68, bulk=0.8),
    "CYBORG": dict(height=1.04, head=1.02, width=1.14, hips=1.02, limb=1.12, bulk=1.06),
    "ZOMBIE": dict(height=0.97, head=1.0, width=0.94, hips=0.94, limb=0.84, bulk=0.9, hunch=True),
    "YETI": dict(height=1.1, head=0.96, width=1.5, hips=1.3, limb=1.65, bulk=1.55, long_arms=True),
    "MERMAID": dict(height=1.0, head=0.97, width=0.86, hips=1.02, limb=0.86, bulk=0.92, tail=True,
                    long_hair=True),
}

# [palettes] --------------------------------------------------------------------

BASE_PALETTE = {
    "bone": "#e8dcc4", "muscle": "#c84f58", "organ": "#e0896a", "liver": "#8e3b30", "lung": "#e59aa0",
    "stomach": "#e8a070", "intestine": "#e7b08e", "kidney": "#9a4438", "gland": "#efb7a8",
    "nerve": "#f4d35e", "brain": "#eeb6b0", "eye": "#f4f4f0", "iris": "#4a6fa5", "lip": "#c8626a",
    "heart": "#b8202e", "vessel": "#d64550", "vein": "#5a4aa8", "blood": "#8a0f1c", "skin": "#f0c8a4", "hair": "#4a3222",
    "jeans": "#3b5b8e", "shirt": "#f2f2f2", "hoodie": "#6c7a89", "jacket": "#5a3e2b", "scarf": "#c0392b",
    "socks": "#dddddd", "shoes": "#2b2b2b", "glasses": "#1c1c1c", "watch": "#b8a048", "top": "#e86fa0",
    "cap": "#e0a020", "jewel": "#f0d060", "bag": "#8e4a2c", "cloth": "#6a5a44", "fin": "#3fb6b0",
    "metal": "#a8b4c2", "wire": "#e0a020", "sensor": "#40d0ff", "armor": "#56616f", "hydraulic": "#7c8a99",
    "glass": "#9fd8ff", "cpu": "#2f3e4e", "antenna": "#7ee07e", "venom": "#9ad04a", "gill": "#d0707a",
}
PALETTE = {
    "MALE": {},
    "FEMALE": {"hair": "#a0602a", "skin": "#f3cdb0", "jeans": "#5a7fb8", "shirt": "#ffffff", "shoes": "#c0392b"},
    "ALIEN": {"skin": "#7fcf6a", "muscle": "#4f9a58", "blood": "#2a7f3a", "vessel": "#3aa04a", "heart": "#2a6f30",
              "eye": "#101010", "bone": "#d8e8c8", "lip": "#3f7a3a"},
    "CYBORG": {"skin": "#c8d0d8"},
    "ZOMBIE": {"skin": "#9bb07a", "muscle": "#7a3a3a", "blood": "#4a1010", "vessel": "#6a2a2a", "lip": "#5a4a4a",
               "eye": "#e8e0a0", "bone": "#d8ccb0"},
    "YETI": {"skin": "#c8d8e8", "hair": "#f4f8ff", "eye": "#1a2a3a", "lip": "#5a6a8a"},
    "MERMAID": {"skin": "#f0d0b8", "hair": "#d04a3a", "fin": "#2fa8a0", "muscle": "#3f8a86"},
}

# [anchors] ---------------------------------------------------------------------


def anchors(p):
    """Named points of the figure, left side only (the right one mirrors)."""
    h, w, hips, head = p["height"], p["width"], p["hips"], p["head"]
    a = {}

    def put(name, x, y, z=0.0):
        a[name] = (x, y, z)

    lean = -0.07 if p.get("hunch") else 0.0
    put("pelvis", 0, 0.98 * h)
    put("waist", 0, 1.08 * h)
    put("belly", 0, 1.13 * h, -0.01)
    put("chest", 0, 1.33 * h, lean * 0.4)
    put("neck", 0, 1.5 * h, lean * 0.8)
    head_r = 0.105 * head
    head_y = 1.5 * h + 0.05 + head_r * 0.95
    put("head", 0, head_y, lean)
    put("crown", 0, head_y + head_r * 1.1, lean)
    put("brow", 0, head_y + head_r * 0.3, lean - head_r * 0.85)
    put("eye", 0.34 * head_r, head_y + head_r * 0.1, lean - head_r * 0.82)
    put("ear", 0.88 * head_r, head_y, lean + 0.01)
    put("nose", 0, head_y - head_r * 0.2, lean - head_r * 0.98)
    put("mouth", 0, head_y - head_r * 0.55, lean - head_r * 0.82)
    put("jaw", 0.6 * head_r, head_y - head_r * 0.5, lean - head_r * 0.35)
    put("shoulder", 0.19 * w, 1.44 * h, lean * 0.6)
    if p.get("hunch"):
        put("elbow", 0.2 * w, 1.36 * h, -0.26)
        put("wrist", 0.19 * w, 1.38 * h, -0.5)
        put("fingertip", 0.18 * w, 1.37 * h, -0.66)
    else:
        arm = 1.18 if p.get("long_arms") else 1.0
        put("elbow", 0.235 * w, (1.44 - 0.28 * arm) * h, 0.03)
        put("wrist", 0.26 * w, (1.44 - 0.54 * arm) * h, 0.0)
        put("fingertip", 0.27 * w, (1.44 - 0.72 * arm) * h, -0.02)
    put("heart", 0.03 * w, 1.33 * h, -0.04)
    put("lung", 0.075 * w, 1.35 * h, 0.0)
    put("liver", -0.055 * w, 1.2 * h, -0.015)
    put("stomach", 0.05 * w, 1.21 * h, -0.03)
    put("kidney", 0.06 * hips, 1.13 * h, 0.05)
    put("gut", 0, 1.04 * h, -0.035)
    if p.get("tail"):
        put("tail1", 0, 0.78 * h, 0.015)
        put("tail2", 0, 0.56 * h, 0.04)
        put("tail3", 0, 0.34 * h, 0.03)
        put("tail4", 0, 0.16 * h, -0.01)
        put("fluke", 0, 0.05 * h, -0.04)
    else:
        put("hip", 0.09 * hips, 0.95 * h)
        put("knee", 0.1 * hips, 0.52 * h, -0.01)
        put("ankle", 0.1 * hips, 0.09 * h, 0.015)
        put("heel", 0.1 * hips, 0.035 * h, 0.04)
        put("toe", 0.105 * hips, 0.03 * h, -0.15)
    return a


def volumes(p):
    """The silhouette: what the skin covers and garments wrap."""
    head, w, hips, limb, bulk = p["head"], p["width"], p["hips"], p["limb"], p["bulk"]
    v = {
        "head": ellipsoid("head", (0.095 * head, 0.115 * head, 0.105 * head)),
        "neck": capsule("neck", "head", 0.05 * bulk ** 0.5),
        "chest": ellipsoid("chest", (0.165 * w, 0.17, 0.11 * bulk)),
        "belly": ellipsoid("belly", (0.14 * (w + hips) / 2, 0.13, 0.1 * bulk)),
        "hips": ellipsoid("pelvis", (0.16 * hips, 0.11, 0.11 * bulk)),
        "upperarm": capsule("shoulder", "elbow", 0.045 * limb, 0.037 * limb, mirror=True),
        "forearm": capsule("elbow", "wrist", 0.037 * limb, 0.028 * limb, mirror=True),
        "hand": capsule("wrist", "fingertip", 0.03 * limb ** 0.7, 0.024 * limb ** 0.7, mirror=True),
    }
    if p.get("tail"):
        v.update({
            "tail1": capsule("pelvis", "tail1", 0.15 * hips, 0.12 * hips),
            "tail2": capsule("tail1", "tail2", 0.12 * hips, 0.09 * hips),
            "tail3": capsule("tail2", "tail3", 0.09 * hips, 0.06 * hips),
            "tail4": capsule("tail3", "tail4", 0.06 * hips, 0.035 * hips),
        })
    else:
        v.update({
            "thigh": capsule("hip", "knee", 0.075 * limb, 0.052 * limb, mirror=True),
            "shin": capsule("knee", "ankle", 0.052 * limb, 0.035 * limb, mirror=True),
            "foot": capsule("heel", "toe", 0.04 * limb ** 0.7, 0.035 * limb ** 0.7, mirror=True),
        })
    return v


LOWER_BODY = ["thigh", "shin", "foot"]
TAIL = ["tail1", "tail2", "tail3", "tail4"]
TRUNK = ["neck", "chest", "belly", "hips"]
ARMS = ["upperarm", "forearm", "hand"]

# [primitives] ------------------------------------------------------------------


def capsule(a, b, radius, end=None, mirror=False, offset=None):
    part = {"shape": "capsule", "from": a, "to": b, "radius": radius}
    if end is not None:
        part["endRadius"] = end
    return _common(part, mirror, offset)


def ellipsoid(at, radii, mirror=False, offset=None):
    return _common({"shape": "ellipsoid", "at": at, "radii": list(radii)}, mirror, offset)


def tube(path, radius, end=None, mirror=False, offset=None):
    part = {"shape": "tube", "path": list(path), "radius": radius}
    if end is not None:
        part["endRadius"] = end
    return _common(part, mirror, offset)


def box(at, size, mirror=False, offset=None):
    return _common({"shape": "box", "at": at, "size": list(size)}, mirror, offset)


def shell(over, inflate, above=None, below=None):
    part = {"shape": "shell", "over": list(over), "inflate": inflate}
    if above is not None:
        part["above"] = above
    if below is not None:
        part["below"] = below
    return part


def _common(part, mirror, offset):
    if mirror:
        part["mirror"] = True
    if offset is not None:
        part["offset"] = list(offset)
    return part


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def between(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# [recipes] ---------------------------------------------------------------------
# recipe(p, a, vol) -> (parts, palette entry). p: proportions, a: anchors,
# vol: the silhouette's volumes.


def limbs(p):
    return TAIL if p.get("tail") else LOWER_BODY


def leg_bones(p, a, vol):
    t = p["limb"] ** 0.7
    return [capsule("hip", "knee", 0.022 * t, mirror=True),
            capsule("knee", "ankle", 0.018 * t, 0.015 * t, mirror=True),
            capsule("knee", "ankle", 0.009 * t, mirror=True, offset=(0.022 * t, 0, 0.01)),
            ellipsoid("knee", (0.02 * t, 0.022 * t, 0.012 * t), mirror=True, offset=(0, 0, -0.035 * t)),
            capsule("heel", "toe", 0.02 * t, 0.012 * t, mirror=True)], "bone"


def hand_bones(p, a, vol):
    t = p["limb"] ** 0.7
    parts = [capsule("shoulder", "elbow", 0.018 * t, 0.015 * t, mirror=True),
             capsule("elbow", "wrist", 0.011 * t, mirror=True, offset=(0.012 * t, 0, 0)),
             capsule("elbow", "wrist", 0.01 * t, mirror=True, offset=(-0.012 * t, 0, 0))]
    wrist, tip = a["wrist"], a["fingertip"]
    for i, spread in enumerate((-0.018, -0.006, 0.006, 0.018)):
        start = add(between(wrist, tip, 0.15), (0, 0, spread * t))
        end = add(between(wrist, tip, 0.92 - abs(spread) * 4), (0, 0, spread * 1.6 * t))
        parts.append(capsule(list(start), list(end), 0.006 * t, mirror=True))
    return parts, "bone"


def pelvis_bones(p, a, vol):
    hips = p["hips"]
    y = a["pelvis"][1]
    if p.get("tail"):
        y += 0.02
    return [ellipsoid([0.085 * hips, y + 0.03, 0.01], (0.05 * hips, 0.065, 0.03), mirror=True),
            ellipsoid([0, y + 0.01, 0.06 * p["bulk"]], (0.035, 0.06, 0.022)),
            capsule([0.05 * hips, y - 0.06, -0.05], [-0.05 * hips, y - 0.06, -0.05], 0.014),
            capsule([0.07 * hips, y - 0.03, 0.0], [0.05 * hips, y - 0.06, -0.05], 0.012, mirror=True)], "bone"


def rib_cage(p, a, vol):
    w, bulk = p["width"], p["bulk"]
    cy = a["chest"][1]
    cz = a["chest"][2]
    parts = []
    for i in range(7):
        y = cy + 0.12 - i * 0.035
        spread = 0.75 + 0.25 * math.sin(math.pi * (i + 1) / 8)
        rx, rz = 0.14 * w * spread, 0.095 * bulk * spread
        path = []
        for k in range(7):
            phi = math.pi * 0.9 * k / 6
            path.append([rx * math.sin(phi), y - 0.035 * math.sin(phi / 2), cz + rz * math.cos(phi)])
        parts.append(tube(path, 0.007, mirror=True))
    parts.append(capsule([0, cy + 0.12, cz - 0.1 * bulk], [0, cy - 0.08, cz - 0.1 * bulk], 0.012))
    parts.append(capsule([0, a["neck"][1], a["neck"][2] + 0.06 * bulk], [0, a["pelvis"][1] + 0.03, 0.07 * bulk],
                         0.016))
    return parts, "bone"


def skull(p, a, vol):
    head = p["head"]
    jaw = a["jaw"]
    return [ellipsoid("head", (0.085 * head, 0.1 * head, 0.095 * head), offset=(0, 0.01 * head, 0)),
            tube([list(jaw), [0, jaw[1] - 0.03 * head, jaw[2] - 0.045 * head], [-jaw[0], jaw[1], jaw[2]]],
                 0.018 * head)], "bone"


def fins_bone(p, a, vol):
    parts = [tube(["pelvis", "tail1", "tail2", "tail3", "tail4", "fluke"], 0.014, 0.008)]
    fluke = a["fluke"]
    for angle in (20, 40, 60):
        r = math.radians(angle)
        parts.append(capsule(list(fluke), [0.16 * math.sin(r), fluke[1] - 0.12 * math.cos(r) + 0.04, fluke[2]],
                             0.006, mirror=True))
    return parts, "bone"


def muscle_capsules(names, vol, factor, split):
    """Each named volume as a pair of muscle bellies inside it."""
    parts = []
    for name in names:
        v = vol[name]
        if v["shape"] != "capsule":
            continue
        r = v["radius"] * factor
        end = v.get("endRadius", v["radius"]) * factor
        for side in (-1, 1):
            parts.append(capsule(v["from"], v["to"], r * 0.72, end * 0.72, mirror=v.get("mirror", False),
                                 offset=(0, 0, side * split * v["radius"])))
    return parts


def leg_muscles(p, a, vol):
    return muscle_capsules(["thigh", "shin"], vol, 0.92, 0.18), "muscle"


def hand_muscles(p, a, vol):
    return muscle_capsules(["upperarm", "forearm"], vol, 0.92, 0.18), "muscle"


def tail_muscles(p, a, vol):
    parts = []
    for name in TAIL:
        v = vol[name]
        for side in (-1, 1):
            parts.append(capsule(v["from"], v["to"], v["radius"] * 0.62, v["endRadius"] * 0.62,
                                 offset=(side * 0.26 * v["radius"], 0, 0)))
    return parts, "muscle"


def pelvis_muscles(p, a, vol):
    hips = vol["hips"]["radii"]
    parts = [ellipsoid("pelvis", [r * 0.9 for r in hips]),
             ellipsoid("pelvis", (hips[0] * 0.45, hips[1] * 0.8, hips[2] * 0.6), mirror=True,
                       offset=(hips[0] * 0.42, -0.02, hips[2] * 0.45))]
    return parts, "muscle"


def torso_muscles(p, a, vol):
    chest, belly = vol["chest"]["radii"], vol["belly"]["radii"]
    return [ellipsoid("chest", [r * 0.93 for r in chest]),
            ellipsoid("belly", [r * 0.92 for r in belly]),
            ellipsoid("chest", (chest[0] * 0.38, chest[1] * 0.38, chest[2] * 0.3), mirror=True,
                      offset=(chest[0] * 0.38, chest[1] * 0.2, -chest[2] * 0.45)),
            ellipsoid("neck", (0.03, 0.04, 0.03), mirror=True, offset=(0.03, -0.02, 0.01))], "muscle"


def head_muscles(p, a, vol):
    head = vol["head"]["radii"]
    jaw, ear = a["jaw"], a["ear"]
    return [ellipsoid("head", [r * 0.95 for r in head]),
            capsule([jaw[0] * 0.85, jaw[1], jaw[2] * 0.85], [ear[0] * 0.8, ear[1], ear[2]], 0.012 * p["head"],
                    mirror=True)], "muscle"


def skin(p, a, vol):
    return [shell(list(vol), 0.0)], "skin"


def hair(p, a, vol):
    head = vol["head"]["radii"]
    parts = [shell(["head"], 0.012 * p["head"], above="brow"),
             ellipsoid("head", (head[0] * 1.02, head[1] * 0.8, head[2] * 0.7), offset=(0, 0.0, head[2] * 0.45))]
    if p.get("long_hair"):
        top = add(a["head"], (0, 0, head[2] * 0.75))
        parts.append(capsule(list(top), [0, a["shoulder"][1] - 0.08, a["chest"][2] + 0.11], head[0] * 0.75,
                             head[0] * 0.55))
    return parts, "hair"


def fur(p, a, vol):
    """All over but the face: the body below the chin, a cap over the head."""
    thick = 0.025 * p["bulk"] ** 0.5
    return [shell([v for v in vol if v != "head"], thick, above=[0, a["ankle"][1] + 0.02, 0]),
            shell(["head"], thick * 0.6, above="brow"),
            ellipsoid("head", [r * 1.05 for r in vol["head"]["radii"]], offset=(0, -0.01, 0.03))], "hair"


def hair_sensors(p, a, vol):
    crown = a["crown"]
    parts = []
    for dx, dz, height in ((0.03, -0.02, 0.16), (0.07, 0.02, 0.12)):
        tip = [dx * 2.2, crown[1] + height, crown[2] + dz * 2]
        parts.append(tube([[dx, crown[1] - 0.02, crown[2] + dz], [dx * 1.6, crown[1] + height * 0.6, crown[2] + dz],
                           tip], 0.007, 0.004, mirror=True))
        parts.append(ellipsoid(tip, (0.016, 0.016, 0.016), mirror=True))
    return parts, "antenna"


def fins(p, a, vol):
    fluke = a["fluke"]
    parts = [ellipsoid([0.11, fluke[1] + 0.02, fluke[2]], (0.11, 0.05, 0.012), mirror=True),
             ellipsoid("tail2", (0.09, 0.05, 0.01), mirror=True, offset=(0.1, -0.03, 0)),
             ellipsoid("tail3", (0.07, 0.04, 0.01), mirror=True, offset=(0.075, -0.03, 0))]
    return parts, "fin"


def brain(p, a, vol):
    head = vol["head"]["radii"]
    return [ellipsoid("head", (head[0] * 0.38, head[1] * 0.5, head[2] * 0.75), mirror=True,
                      offset=(head[0] * 0.4, head[1] * 0.25, head[2] * 0.05))], "brain"


def spinal_cord(p, a, vol):
    back = 0.055 * p["bulk"]
    points = [add(a["head"], (0, -0.02, 0.02)), add(a["neck"], (0, 0, back * 0.6)),
              add(a["chest"], (0, 0, back * 1.4)), add(a["waist"], (0, 0, back * 1.3)),
              add(a["pelvis"], (0, -0.02, back))]
    if p.get("tail"):
        points += [add(a["tail1"], (0, 0, 0.04)), add(a["tail2"], (0, 0, 0.03))]
    return [tube([list(q) for q in points], 0.012)], "nerve"


def limb_paths(p, a, inward):
    """Paths from the trunk down each limb, a little inside its axis."""
    arm = [add(a["chest"], (0.03, 0.08, 0.03)), a["shoulder"], a["elbow"], a["wrist"],
           between(a["wrist"], a["fingertip"], 0.7)]
    if p.get("tail"):
        leg = [a["waist"], a["tail1"], a["tail2"], a["tail3"], a["tail4"]]
    else:
        leg = [add(a["pelvis"], (0.02, 0, 0.03)), a["hip"], a["knee"], a["ankle"], between(a["heel"], a["toe"], 0.7)]
    return [[list(add(q, inward)) for q in arm], [list(add(q, inward)) for q in leg]]


def nerves(p, a, vol):
    parts = [tube(path, 0.009, 0.006, mirror=True) for path in limb_paths(p, a, (0, 0, 0.012))]
    return parts, "nerve"


def blood_vessels(p, a, vol):
    parts = [tube(path, 0.01, 0.007, mirror=True) for path in limb_paths(p, a, (0, 0, -0.012))]
    parts.append(tube([list(a["heart"]), list(add(a["neck"], (0.03, 0, -0.02))), list(add(a["head"], (0.05, -0.05, 0)))],
                      0.01, mirror=True))
    return parts, "vessel"


def artery(p, a, vol):
    parts, _ = blood_vessels(p, a, vol)
    return parts, "vessel"


def veins(p, a, vol):
    parts = [tube(path, 0.008, 0.006, mirror=True) for path in limb_paths(p, a, (0.012, 0, 0.0))]
    return parts, "vein"


def blood(p, a, vol):
    aorta = tube([list(a["heart"]), list(add(a["chest"], (0, 0.06, 0.03))), list(add(a["waist"], (0, 0, 0.04))),
                  list(add(a["pelvis"], (0, 0, 0.03)))], 0.016)
    parts = [aorta] + [tube(path[:4], 0.013, 0.01, mirror=True) for path in limb_paths(p, a, (0, 0, -0.005))]
    return parts, "blood"


def heart(p, a, vol):
    return [ellipsoid("heart", (0.045, 0.055, 0.04)),
            capsule("heart", list(add(a["heart"], (-0.02, 0.07, 0.01))), 0.015)], "heart"


def hearts(p, a, vol):
    return [ellipsoid("heart", (0.032, 0.04, 0.03), mirror=True, offset=(0.015, 0, 0))], "heart"


def lungs(p, a, vol):
    w = p["width"]
    return [ellipsoid("lung", (0.055 * w, 0.1, 0.06 * p["bulk"]), mirror=True)], "lung"


def liver(p, a, vol):
    return [ellipsoid("liver", (0.08 * p["width"], 0.045, 0.045))], "liver"


def stomach(p, a, vol):
    return [ellipsoid("stomach", (0.055, 0.04, 0.035)),
            capsule("stomach", list(add(a["stomach"], (-0.05, -0.03, 0))), 0.02)], "stomach"


def small_intestine(p, a, vol):
    gut = a["gut"]
    path = []
    for row in range(4):
        y = gut[1] + 0.05 - row * 0.03
        xs = [-0.07, -0.035, 0.0, 0.035, 0.07]
        if row % 2:
            xs.reverse()
        path += [[x * p["hips"], y, gut[2] - 0.01 * (row % 2)] for x in xs]
    return [tube(path, 0.014)], "intestine"


def large_intestine(p, a, vol):
    g = a["gut"]
    hips = p["hips"]
    path = [[-0.03 * hips, g[1] - 0.09, g[2]], [-0.1 * hips, g[1] - 0.05, g[2]], [-0.1 * hips, g[1] + 0.07, g[2]],
            [0, g[1] + 0.09, g[2] - 0.01], [0.1 * hips, g[1] + 0.07, g[2]], [0.1 * hips, g[1] - 0.05, g[2]],
            [0.04 * hips, g[1] - 0.08, g[2] + 0.01]]
    return [tube(path, 0.022)], "intestine"


def intestine(p, a, vol):
    g = a["gut"]
    path = []
    for k in range(24):
        angle = k * 0.85
        r = 0.03 + 0.05 * k / 23
        path.append([r * math.cos(angle), g[1] + 0.05 - 0.1 * k / 23, g[2] + r * 0.3 * math.sin(angle)])
    return [tube(path, 0.015)], "intestine"


def kidneys(p, a, vol):
    return [ellipsoid("kidney", (0.025, 0.045, 0.02), mirror=True)], "kidney"


def kidney(p, a, vol):
    return [ellipsoid("kidney", (0.03, 0.05, 0.024))], "kidney"


def breast_glands(p, a, vol):
    chest = vol["chest"]["radii"]
    return [ellipsoid("chest", (0.045, 0.04, 0.035), mirror=True,
                      offset=(chest[0] * 0.45, -0.03, -chest[2] * 0.72))], "gland"


def venom_gland(p, a, vol):
    return [ellipsoid("jaw", (0.022, 0.03, 0.025), mirror=True, offset=(0.01, -0.02, 0.02))], "venom"


def gills(p, a, vol):
    neck = a["neck"]
    parts = []
    for i in range(3):
        parts.append(ellipsoid([0.045, neck[1] + 0.05 - i * 0.025, neck[2] + 0.005], (0.006, 0.008, 0.03),
                               mirror=True))
    return parts, "gill"


def eyes(p, a, vol):
    r = 0.017 * p["head"] ** 0.8
    return [ellipsoid("eye", (r, r, r), mirror=True),
            ellipsoid("eye", (r * 0.5, r * 0.5, r * 0.2), mirror=True, offset=(0, 0, -r * 0.92))], "eye"


def nose(p, a, vol):
    n = a["nose"]
    return [capsule(list(add(n, (0, 0.035, 0.01))), list(add(n, (0, -0.005, -0.012))), 0.012)], "skin"


def mouth(p, a, vol):
    return [ellipsoid("mouth", (0.03, 0.008, 0.012), offset=(0, 0.006, 0)),
            ellipsoid("mouth", (0.028, 0.008, 0.012), offset=(0, -0.007, 0))], "lip"


def ears(p, a, vol):
    return [ellipsoid("ear", (0.012, 0.03, 0.02), mirror=True)], "skin"


# Garments wrap the silhouette a little larger than the skin.


def jeans(p, a, vol):
    return [shell(["hips", "thigh", "shin"], 0.012, above=list(add(a["ankle"], (0, 0.05, 0))), below="waist")], "jeans"


def shirt(p, a, vol):
    return [shell(["neck", "chest", "belly", "upperarm"], 0.009, above=list(add(a["pelvis"], (0, 0.04, 0))),
                  below=list(add(a["neck"], (0, 0.03, 0))))], "shirt"


def hoodie(p, a, vol):
    head = vol["head"]["radii"]
    return [shell(["chest", "belly", "upperarm", "forearm"], 0.02, above=list(add(a["pelvis"], (0, 0.0, 0))),
                  below=list(a["neck"])),
            ellipsoid("head", (head[0] * 1.05, head[1] * 0.75, head[2] * 0.6), offset=(0, -0.1, head[2] * 0.85))], "hoodie"


def jacket(p, a, vol):
    return [shell(["chest", "belly", "hips", "upperarm", "forearm"], 0.03, above=list(add(a["pelvis"], (0, -0.05, 0))),
                  below=list(a["neck"]))], "jacket"


def scarf(p, a, vol):
    neck = a["neck"]
    ring = [[0.065 * math.sin(2 * math.pi * k / 12), neck[1] + 0.02, neck[2] - 0.065 * math.cos(2 * math.pi * k / 12)]
            for k in range(13)]
    tail = [[0.03, neck[1] + 0.01, neck[2] - 0.09], [0.04, neck[1] - 0.1, neck[2] - 0.13],
            [0.035, neck[1] - 0.25, neck[2] - 0.13]]
    return [tube(ring, 0.025), tube(tail, 0.022, 0.018)], "scarf"


def socks(p, a, vol):
    return [shell(["shin", "foot"], 0.006, below=list(between(a["ankle"], a["knee"], 0.35)))], "socks"


def shoes(p, a, vol):
    return [capsule("heel", "toe", 0.05 * p["limb"] ** 0.7, 0.043 * p["limb"] ** 0.7, mirror=True,
                    offset=(0, 0.005, -0.005))], "shoes"


def sunglasses(p, a, vol):
    e = a["eye"]
    head = p["head"]
    return [ellipsoid("eye", (0.026 * head, 0.018 * head, 0.006), mirror=True, offset=(0, 0, -0.022)),
            tube([[e[0], e[1], e[2] - 0.022], [0, e[1] + 0.006, e[2] - 0.026], [-e[0], e[1], e[2] - 0.022]], 0.004),
            tube([[e[0] + 0.025, e[1], e[2] - 0.02], list(add(a["ear"], (0.01, 0.0, -0.01)))], 0.004,
                 mirror=True)], "glasses"


def wristwatch(p, a, vol):
    w = between(a["elbow"], a["wrist"], 0.9)
    r = 0.032 * p["limb"]
    ring = [[w[0] + r * math.cos(2 * math.pi * k / 10), w[1], w[2] + r * math.sin(2 * math.pi * k / 10)]
            for k in range(11)]
    return [tube(ring, 0.008), box([w[0] + r + 0.004, w[1], w[2]], (0.01, 0.035, 0.03))], "watch"


def top(p, a, vol):
    return [shell(["chest"], 0.01, above=list(add(a["chest"], (0, -0.1, 0))),
                  below=list(add(a["chest"], (0, 0.12, 0))))], "top"


def cap(p, a, vol):
    head = vol["head"]["radii"]
    h = a["head"]
    return [shell(["head"], 0.022 * p["head"], above=list(add(h, (0, head[1] * 0.35, 0)))),
            box(list(add(h, (0, head[1] * 0.35, -head[2] * 1.1))), (head[0] * 1.6, 0.012, head[2] * 0.9))], "cap"


def jewellery(p, a, vol):
    neck = a["neck"]
    ring = [[0.07 * math.sin(math.pi * (k / 8 - 0.5) * 1.0) * 1.2, neck[1] - 0.04 - 0.05 * math.cos(math.pi * (k / 8 - 0.5)),
             neck[2] - 0.06 * math.cos(math.pi * (k / 8 - 0.5))] for k in range(9)]
    return [tube(ring, 0.005), ellipsoid("ear", (0.008, 0.008, 0.008), mirror=True, offset=(0.012, -0.035, 0)),
            ellipsoid(list(add(neck, (0, -0.095, -0.08))), (0.012, 0.016, 0.008))], "jewel"


def handbag(p, a, vol):
    tip = between(a["wrist"], a["fingertip"], 0.5)
    bag = add(tip, (0.05, -0.13, 0))
    return [box(list(bag), (0.04, 0.12, 0.16)),
            tube([list(add(tip, (0.01, 0.0, -0.04))), list(add(bag, (0.0, 0.07, -0.05))),
                  list(add(bag, (0.0, 0.07, 0.05))), list(add(tip, (0.01, 0.0, 0.04)))], 0.006)], "bag"


def cloths(p, a, vol):
    return [shell(["chest", "belly", "hips"], 0.014, above=list(add(a["pelvis"], (0, -0.06, 0))),
                  below=list(add(a["chest"], (0, 0.1, 0)))),
            shell(["thigh"], 0.014, below=list(add(a["hip"], (0, -0.05, 0))),
                  above=list(between(a["knee"], a["hip"], 0.3)))], "cloth"


# The cyborg: each of its four regions has its frame, wiring, sensors, armour
# and so on, built alike over that region's volumes.

REGION_VOLUMES = {"legs": LOWER_BODY, "body": TRUNK, "arms": ARMS, "head": ["head"]}


def region_axes(a, region):
    return {"legs": [("hip", "knee"), ("knee", "ankle"), ("heel", "toe")],
            "arms": [("shoulder", "elbow"), ("elbow", "wrist"), ("wrist", "fingertip")],
            "body": [("neck", "pelvis")], "head": [("neck", "crown")]}[region]


def machine(region, part):
    def recipe(p, a, vol):
        axes = region_axes(a, region)
        mirror = region in ("legs", "arms")
        t = p["limb"] if mirror else 1.0
        if part == "structure":
            if region == "head":
                head = vol["head"]["radii"]
                return [ellipsoid("head", [r * 0.86 for r in head]), box("jaw", (0.05, 0.03, 0.05), mirror=True)], "metal"
            if region == "body":
                parts, _ = rib_cage(p, a, vol)
                return parts, "metal"
            return [capsule(x, y, 0.022 * t, mirror=mirror) for x, y in axes], "metal"
        if part == "connections":
            if region == "head":
                h = a["head"]
                return [tube([list(add(h, (0.03 * s, -0.09, 0.05))), list(add(h, (0.06 * s, 0.0, 0.06))),
                              list(add(h, (0.03 * s, 0.08, 0.04)))], 0.007) for s in (-1, 1)], "wire"
            if region == "body":
                return [tube([list(add(a["neck"], (0.04 * s, 0, 0.0))), list(add(a["chest"], (0.08 * s, 0, -0.06))),
                              list(add(a["waist"], (0.05 * s, 0, -0.06))), list(add(a["pelvis"], (0.07 * s, 0, 0)))],
                             0.008) for s in (-1, 1)], "wire"
            paths = limb_paths(p, a, (0, 0, -0.02))
            return [tube(paths[0] if region == "arms" else paths[1], 0.008, mirror=True)], "wire"
        if part == "sensors":
            joints = {"legs": ["knee", "ankle", "hip"], "arms": ["elbow", "wrist", "shoulder"]}[region]
            return [box(j, (0.03, 0.03, 0.03), mirror=True, offset=(0.0, 0.0, -0.05 * t)) for j in joints], "sensor"
        if part == "armor":
            return [shell(REGION_VOLUMES[region], 0.012)], "armor"
        if part == "hydraulics":
            if region == "head":
                return [capsule(list(add(a["neck"], (0.03 * s, -0.04, 0.03))), list(add(a["head"], (0.03 * s, -0.06, 0.04))),
                                0.01) for s in (-1, 1)], "hydraulic"
            if region == "body":
                return [capsule(list(add(a["chest"], (0.05 * s, 0.08, 0.08))), list(add(a["pelvis"], (0.05 * s, 0.04, 0.08))),
                                0.014) for s in (-1, 1)], "hydraulic"
            return [capsule(x, y, 0.012 * t, mirror=True, offset=(0.0, 0.0, 0.04 * t)) for x, y in axes[:2]], "hydraulic"
        if part == "support":
            return [box(list(between(a["elbow"], a["wrist"], f)), (0.07 * t, 0.05, 0.07 * t), mirror=True)
                    for f in (0.3, 0.7)], "armor"
        if part == "glass":
            if region == "body":
                return [ellipsoid("chest", (0.06, 0.06, 0.02), offset=(0, 0.02, -0.11 * p["bulk"]))], "glass"
            if region == "arms":
                return [ellipsoid(list(between(a["elbow"], a["wrist"], 0.5)), (0.02, 0.04, 0.015), mirror=True,
                                  offset=(0, 0, -0.04 * t))], "glass"
            head = vol["head"]["radii"]
            return [shell(["head"], 0.018, above=list(add(a["head"], (0, head[1] * 0.4, 0))))], "glass"
        if part == "cpu":
            return [box("chest", (0.09, 0.07, 0.05), offset=(0, 0.0, -0.03))], "cpu"
        if part == "actuators":
            return [ellipsoid("jaw", (0.018, 0.018, 0.018), mirror=True), ellipsoid("ear", (0.02, 0.02, 0.02), mirror=True,
                                                                                  offset=(0, 0.05, 0))], "hydraulic"
        if part == "system":
            return [box("head", (0.08, 0.07, 0.08), offset=(0, 0.01, 0.01))], "cpu"
        if part == "vision":
            e = a["eye"]
            return [capsule([e[0] + 0.02, e[1], e[2] - 0.01], [-e[0] - 0.02, e[1], e[2] - 0.01], 0.016)], "sensor"
        if part == "hearing":
            return [ellipsoid("ear", (0.01, 0.035, 0.035), mirror=True, offset=(0.012, 0, 0))], "sensor"
        if part == "mask":
            return [shell(["head"], 0.01, below=list(a["nose"]))], "armor"
        raise SystemExit(f"no machine recipe for {region} {part}")
    return recipe


RECIPES = {
    "leg_bones": leg_bones, "hand_bones": hand_bones, "pelvis_bones": pelvis_bones, "pelvic_bone": pelvis_bones,
    "rib_cage": rib_cage, "ribcage": rib_cage, "skull": skull, "fins_bone": fins_bone,
    "leg_muscles": leg_muscles, "hand_muscles": hand_muscles, "pelvis_muscles": pelvis_muscles,
    "pelvic_muscles": pelvis_muscles, "torso_muscles": torso_muscles, "head_muscles": head_muscles,
    "tail_muscles": tail_muscles, "skin": skin, "hair": hair, "fur": fur, "hair_sensors": hair_sensors, "fins": fins,
    "brain": brain, "spinal_cord": spinal_cord, "nerves": nerves, "eyes": eyes, "nose": nose, "mouth": mouth,
    "ears": ears, "heart": heart, "hearts": hearts, "blood_vessels": blood_vessels, "artery": artery, "veins": veins,
    "blood": blood, "stomach": stomach, "lungs": lungs, "liver": liver, "small_intestine": small_intestine,
    "large_intestine": large_intestine, "intestine": intestine, "kidneys": kidneys, "kidney": kidney,
    "breast_glands": breast_glands, "venom_gland": venom_gland, "gills": gills,
    "jeans": jeans, "shirt": shirt, "hoodie": hoodie, "jacket": jacket, "scarf": scarf, "socks": socks,
    "shoes": shoes, "sunglasses": sunglasses, "wristwatch": wristwatch, "top": top, "cap": cap,
    "jewellery": jewellery, "handbag": handbag, "cloths": cloths,
}
# The cyborg's elements are named <region>_<part>, but for two.
MACHINE_PARTS = {
    "legs": ["structure", "connections", "sensors", "armor"],
    "body": ["structure", "cpu", "connections", "hydraulics", "armor", "glass"],
    "arms": ["structure", "connections", "hydraulics", "support", "sensors", "armor", "glass"],
    "head": ["structure", "actuators", "system", "connections", "hydraulics", "mask", "glass"],
}
RECIPES.update({f"{region}_{part}": machine(region, part) for region, parts in MACHINE_PARTS.items() for part in parts})
RECIPES.update({"ai_vision": machine("head", "vision"), "head_hearing_sensors": machine("head", "hearing")})

# Elements drawn with the skin material: their reveal edge rises up the body.
SKIN_CONCEPTS = {"skin"}

# [writing a plan] --------------------------------------------------------------


def rounded(value):
    return round(value, 4) + 0.0  # + 0.0: no "-0.0" in the files


def to_scene(point):
    x, y, z = point
    return [rounded(x * SCALE), rounded((y - CENTRE_Y) * SCALE), rounded(z * SCALE)]


def scene_length(value):
    return rounded(value * SCALE)


def scene_part(part):
    """A part from metres to scene units: points moved, lengths scaled."""
    out = {}
    for key, value in part.items():
        if key in ("from", "to", "at", "above", "below"):
            out[key] = value if isinstance(value, str) else to_scene(value)
        elif key == "path":
            out[key] = [q if isinstance(q, str) else to_scene(q) for q in value]
        elif key in ("radius", "endRadius", "inflate"):
            out[key] = scene_length(value)
        elif key in ("radii", "size", "offset"):
            out[key] = [scene_length(v) for v in value]
        else:
            out[key] = value
    return out


def body_plan(word, model_type, members):
    """The plan of one model: members are (element member, concept) pairs."""
    p = PROPORTIONS[word]
    a = anchors(p)
    vol = volumes(p)
    palette = dict(BASE_PALETTE)
    palette.update(PALETTE[word])
    elements = []
    used = set()
    for member, concept in members:
        parts, colour = RECIPES[concept](p, a, vol)
        used.add(colour)
        elements.append({
            "elementType": f"{word}_{member}",
            "material": "skin" if concept in SKIN_CONCEPTS else "cutout",
            "color": colour,
            "parts": [scene_part(part) for part in parts],
        })
    return {
        "format": 1,
        "modelType": model_type,
        "anchors": {name: to_scene(point) for name, point in sorted(a.items())},
        "volumes": {name: scene_part(part) for name, part in vol.items()},
        "palette": {name: palette[name] for name in sorted(used)},
        "elements": elements,
    }
