#!/usr/bin/env python3
"""Writes the game's authored content from one description, so structure,
balance, names and art stay consistent across the files that carry them.

    tools/content/author.py            rewrite the content files in place
    tools/content/author.py --help     this text, nothing written

It writes content/models/*.json (the catalogue), content/tables/*.csv (the
built-in balance tables and the DNA table, which carry the same numbers the
catalogue holds as its fallback), content/config/ModelPrice.json, the element
and model names of content/languages/*.txt (every other line of those files
is kept as it is), content/languages/facts_*.txt, the element and model
art under content/art/, the body plans (content/bodies/*.json for the
models shipped in the game, content/packs/*.zip for the downloadable ones)
and content/config/ContentPacks.json, the pack list that points at them. Run it after changing anything here, then run
scripts/sim to see the pacing. Needs only python3.
"""

import argparse
import hashlib
import io
import json
import math
import os
import re
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bodies import body_plan  # noqa: E402
from names import CONCEPTS, FACTS, MODEL_FACTS, MODELS  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

# [play order] ------------------------------------------------------------------
# Per model: the body elements in the order they open, an element in
# parentheses being (element, base it may not overtake); then the garments.
# Bones come first, each muscle group right after its bones.

PLAY = {
    "MALE": (["LEG_BONES", ("LEG_MUSCLES", "LEG_BONES"), "HAND_BONES", ("HAND_MUSCLES", "HAND_BONES"),
              "PELVIS_BONES", ("PELVIS_MUSCLES", "PELVIS_BONES"), "RIB_CAGE", ("TORSO_MUSCLES", "RIB_CAGE"),
              "SKULL", ("HEAD_MUSCLES", "SKULL"), "HEART", "BLOOD_VESSELS", "BLOOD", "LUNGS", "STOMACH",
              "LIVER", "SMALL_INTESTINE", "LARGE_INTESTINE", "KIDNEYS", "SPINAL_CORD", "BRAIN", "NERVES",
              "EYES", "EARS", "NOSE", "MOUTH", "SKIN", "HAIR"],
             ["SOCKS", "SHOES", "JEANS", "SHIRT", "HOODIE", "JACKET", "SCARF", "WRISTWATCH", "SUNGLASSES"]),
    "FEMALE": (["LEG_BONES", ("LEG_MUSCLES", "LEG_BONES"), "HAND_BONES", ("HAND_MUSCLES", "HAND_BONES"),
                "PELVIS_BONES", ("PELVIS_MUSCLES", "PELVIS_BONES"), "RIB_CAGE", ("TORSO_MUSCLES", "RIB_CAGE"),
                "SKULL", ("HEAD_MUSCLES", "SKULL"), "HEART", "BLOOD_VESSELS", "BLOOD", "LUNGS", "STOMACH",
                "LIVER", "SMALL_INTESTINE", "LARGE_INTESTINE", "KIDNEYS", "BREAST_GLANDS", "SPINAL_CORD",
                "BRAIN", "NERVES", "EYES", "EARS", "NOSE", "MOUTH", "SKIN", "HAIR"],
               ["SHOES", "JEANS", "TOP", "SHIRT", "CAP", "WRISTWATCH", "JEWELLERY", "SUNGLASSES", "HANDBAG"]),
    "ALIEN": (["LEG_BONES", ("LEG_MUSCLES", "LEG_BONES"), "HAND_BONES", ("HAND_MUSCLES", "HAND_BONES"),
               "PELVIC_BONE", ("PELVIC_MUSCLES", "PELVIC_BONE"), "RIBCAGE", ("TORSO_MUSCLES", "RIBCAGE"),
               "SKULL", ("HEAD_MUSCLES", "SKULL"), "HEARTS", "BLOOD_VESSELS", "BLOOD", "LUNGS", "GILLS",
               "STOMACH", "INTESTINE", "KIDNEY", "VENOM_GLAND", "SPINAL_CORD", "BRAIN", "NERVES", "EYES",
               "MOUTH", "SKIN", "HAIR_SENSORS"], []),
    "CYBORG": (["LEGS_STRUCTURE", "LEGS_CONNECTIONS", ("LEGS_ARMOR", "LEGS_STRUCTURE"), "LEGS_SENSORS",
                "BODY_STRUCTURE", "BODY_CPU", "BODY_CONNECTIONS", ("BODY_ARMOR", "BODY_STRUCTURE"),
                "BODY_HYDRAULICS", "BODY_GLASS", "ARMS_STRUCTURE", "ARMS_CONNECTIONS",
                ("ARMS_ARMOR", "ARMS_STRUCTURE"), "ARMS_HYDRAULICS", "ARMS_SUPPORT", "ARMS_SENSORS",
                "ARMS_GLASS", "HEAD_STRUCTURE", ("HEAD_MASK", "HEAD_STRUCTURE"), "HEAD_SYSTEM",
                "HEAD_CONNECTIONS", "HEAD_ACTUATORS", "HEAD_HYDRAULICS", "AI_VISION", "HEAD_HEARING_SENSORS",
                "HEAD_GLASS"], []),
    "ZOMBIE": (["LEG_BONES", ("LEG_MUSCLES", "LEG_BONES"), "HAND_BONES", ("HAND_MUSCLES", "HAND_BONES"),
                "PELVIC_BONE", ("PELVIC_MUSCLES", "PELVIC_BONE"), "RIBCAGE", ("TORSO_MUSCLES", "RIBCAGE"),
                "SKULL", ("HEAD_MUSCLES", "SKULL"), "HEART", "BLOOD_VESSELS", "BLOOD", "LUNGS", "STOMACH",
                "LIVER", "SMALL_INTESTINE", "LARGE_INTESTINE", "KIDNEYS", "SPINAL_CORD", "BRAIN", "NERVES",
                "EYES", "EARS", "NOSE", "MOUTH", "SKIN"], ["CLOTHS"]),
    "YETI": (["LEG_BONES", ("LEG_MUSCLES", "LEG_BONES"), "HAND_BONES", ("HAND_MUSCLES", "HAND_BONES"),
              "PELVIC_BONE", ("PELVIC_MUSCLES", "PELVIC_BONE"), "RIBCAGE", ("TORSO_MUSCLES", "RIBCAGE"),
              "SKULL", ("HEAD_MUSCLES", "SKULL"), "HEART", "BLOOD_VESSELS", "BLOOD", "LUNGS", "STOMACH",
              "LIVER", "SMALL_INTESTINE", "LARGE_INTESTINE", "KIDNEY", "SPINAL_CORD", "BRAIN", "NERVES",
              "EYES", "EARS", "NOSE", "MOUTH", "SKIN", "HAIR"], []),
    "MERMAID": (["SPINAL_CORD", "FINS_BONE", ("TAILS_MUSCLES", "FINS_BONE"), "HAND_BONES",
                 ("HAND_MUSCLES", "HAND_BONES"), "PELVIC_BONE", ("PELVIC_MUSCLES", "PELVIC_BONE"), "RIBCAGE",
                 ("TORSO_MUSCLES", "RIBCAGE"), "SKULL", ("HEAD_MUSCLES", "SKULL"), "HEART", "ARTERY",
                 ("VEINS", "ARTERY"), "BLOOD", "GILLS", "STOMACH", "LAVER", "KIDNEY", "BRAIN", "EYES", "EARS",
                 "NOSE", "MOUTH", "SKIN", "FINS", "HAIR"], []),
}

# The male body uses the record kinds named after organs; every other element
# the kind of its model (garments of the two humans their cloth kinds).
ORGAN_KINDS = {
    "STOMACH": "Stomach", "LUNGS": "Lungs", "LIVER": "Liver", "SMALL_INTESTINE": "SmallIntestine",
    "LARGE_INTESTINE": "LargeIntestine", "KIDNEYS": "Kidneys", "LEG_BONES": "LegBones",
    "HAND_BONES": "HandBones", "PELVIS_BONES": "PelvisBone", "RIB_CAGE": "RibCage", "SKULL": "Skull",
    "LEG_MUSCLES": "LegMuscles", "HAND_MUSCLES": "HandMuscles", "PELVIS_MUSCLES": "PelvisMuscles",
    "TORSO_MUSCLES": "TorsoMuscles", "HEAD_MUSCLES": "HeadMuscles", "SKIN": "Skin", "HAIR": "Hair",
    "BRAIN": "Brain", "SPINAL_CORD": "SpinalCord", "NERVES": "Nerves", "EYES": "Eyes", "NOSE": "Nose",
    "MOUTH": "Mouth", "EARS": "Ears", "HEART": "Heart", "BLOOD_VESSELS": "BloodVessels", "BLOOD": "Blood",
}
MODEL_KINDS = {"MALE": "Male", "FEMALE": "Famale", "ALIEN": "Alien", "CYBORG": "Cyborg", "ZOMBIE": "Zombie",
               "YETI": "Yeti", "MERMAID": "Mermaid"}
CLOTH_KINDS = {"MALE": "MaleCloth", "FEMALE": "FemaleCloth"}

# [balance] ---------------------------------------------------------------------
# Elements are numbered g = 0, 1, … in play order across the catalogue. The
# first cell of element g costs COST_START × COST_GROWTH^g DNA (the first few
# cheaper, so the opening minutes move fast), the last cell LAST_CELL_FACTOR
# times the first, and each active cell produces BOOST_START × BOOST_GROWTH^g
# cells a second. Limits grow gently along a model's list, and each model
# holds MODEL_CELLS_GROWTH times the cells of the one before, however many
# elements it has, so every model takes longer than the last.
#
# Pacing (measured with scripts/sim): the DNA regeneration a player can buy
# with the cells grows about as fast as the prices along the list, so every
# element takes a similar time to build, a little longer along the game. One
# element open at a time keeps the completions evenly spaced: with several
# open, the best-paying newest ones are built first and the older ones
# complete in bursts after long waits.

COST_START = 55.0
COST_GROWTH = 1.025
OPENING_DISCOUNT = 0.3    # price factor of element 0, rising to 1 at element OPENING_LENGTH
OPENING_LENGTH = 6
LAST_CELL_FACTOR = 2.0
BOOST_START = 1.0
BOOST_GROWTH = 1.19
LIMIT_FIRST = 20
LIMIT_PER_POSITION = 0.4
MODEL_CELLS_GROWTH = 1.2  # each model holds this many times the cells of the one before
REQUIRED_SHARE = 1.0      # an element opens when the one before is this full

# The DNA table: (name, maxLevels, startingValue, coefficient, curve) for the
# value and the price row of each track. An exponential amount is
# startingValue^level × coefficient, a linear one startingValue + coefficient × level.
LINEAR = "CostIncrementSystem.IncrementalCostCalculationSystemLinear"
EXPONENTIAL = "CostIncrementSystem.IncrementalCostCalculationSystemExponential"

# The cap starts at four hours of the first regeneration and grows 15 % a
# level, and the offline rate fills the first cap in two hours away, so a
# player who drops in a few times a day finds a store of DNA each time (a new
# player starts with it full). Regeneration grows 5 % a level against a 40 %
# dearer price: cells keep buying it, slowly.
DNA_TABLE = [
    ("cap value", 300, "1.15", "14400", EXPONENTIAL),
    ("cap price", 300, "1.4", "60", EXPONENTIAL),
    ("regeneration value", 300, "1.05", "1", EXPONENTIAL),
    ("regeneration price", 300, "1.4", "60", EXPONENTIAL),
    ("power value", 200, "0", "0.25", LINEAR),
    ("power price", 200, "1.9", "300", EXPONENTIAL),
    ("offline value", 100, "2", "0.5", LINEAR),
    ("offline price", 100, "1.5", "100", EXPONENTIAL),
]

# Unlock prices of the models after the first: (cells as saved amount text
# "mantissa-exponent", diamonds). Tuned with scripts/sim: about five minutes
# of a greedy player's income (production and level rewards) when the model
# before is complete.
MODEL_PRICES = {
    "FEMALE": ("3-7", 300),
    "ALIEN": ("3-10", 450),
    "CYBORG": ("4-12", 600),
    "ZOMBIE": ("5-14", 800),
    "YETI": ("7-16", 1000),
    "MERMAID": ("1-19", 1200),
}

# [derived names] ----------------------------------------------------------------


def title_words(member):
    return " ".join(w.capitalize() for w in member.split("_"))


def key_stem(model, member):
    return f"element_{model.lower()}_{member.lower()}"


def english_name(concept):
    return CONCEPTS[concept][0]


def element_fact(model, member, concept):
    return MODEL_FACTS.get((model, member), FACTS[concept])


def opening(g):
    return OPENING_DISCOUNT ** max(0.0, 1.0 - g / OPENING_LENGTH)


def significant(x, digits=4):
    """x to a few significant digits, an integer when it is one, so the
    tables read as plainly as the catalogue."""
    rounded = float(f"{x:.{digits}g}")
    return int(rounded) if rounded == int(rounded) else rounded


# The table reader takes an amount's digits as a single-precision float, then
# multiplies by the suffix's magnitude: a whole number below 2^24 with a
# suffix reads back exactly.
SUFFIXES = ["", "k", "m", "b", "t", "q"]
EXACT_FLOAT = 2 ** 24


def table_amount(x):
    """x as the nearest amount the table can carry exactly: (value, text)."""
    for power, suffix in enumerate(SUFFIXES):
        unit = 1000 ** power
        if round(x / unit) < EXACT_FLOAT:
            mantissa = round(x / unit)
            return mantissa * unit, f"{mantissa}{suffix}"
    raise SystemExit(f"{x} is beyond what a balance table carries")


def round_even(x):
    return int(round(x))  # Python rounds halves to even, as the table reader does


# [building] ---------------------------------------------------------------------


def build():
    models = []
    g = 0
    for model_index, (word, (model_en, model_zh), members) in enumerate(MODELS):
        concepts = dict(members)
        body, garments = PLAY[word]
        order = []
        for entry in body:
            order.append(entry if isinstance(entry, tuple) else (entry, None))
        order += [(m, None) for m in garments]
        listed = set(m for m, _ in order)
        if listed != set(concepts) or len(order) != len(concepts):
            raise SystemExit(f"{word}: play order and element list differ: {sorted(listed ^ set(concepts))}")
        records = {}
        shape = [LIMIT_FIRST + LIMIT_PER_POSITION * p for p in range(len(order))]
        if model_index == 0:
            first_model_cells = sum(shape)
        scale = first_model_cells * MODEL_CELLS_GROWTH ** model_index / sum(shape)
        for position, (member, base) in enumerate(order):
            limit = round(shape[position] * scale)
            if base is not None:
                limit = records[base]["cellMaxLimit"]
            cost = table_amount(max(1, round_even(COST_START * COST_GROWTH ** g * opening(g))))[0]
            boost = table_amount(max(1, round_even(BOOST_START * BOOST_GROWTH ** g)))[0]
            growth = significant(cost * (LAST_CELL_FACTOR - 1.0) / max(1, limit - 1))
            if word == "MALE" and member in ORGAN_KINDS:
                kind = ORGAN_KINDS[member] + "Validation"
            elif member in garments and word in CLOTH_KINDS:
                kind = CLOTH_KINDS[word] + "Validation"
            else:
                kind = MODEL_KINDS[word] + "Validation"
            concept = concepts[member]
            stem = key_stem(word, member)
            record = {
                "kind": kind,
                "elementType": f"{word}_{member}",
                "name": english_name(concept),
                "sortingOrder": position,
                "cellMaxLimit": limit,
                "cost": cost,
                "baseCostMultiplier": growth,
                "defaultCellsBoostPerUpgrade": boost,
                "localeKeyForUpperElementName": stem + "_upper",
                "localeKeyForElementName": stem,
                "localeKeyForLowerElementName": stem + "_lower",
                "largeIcon": f"art/elements/{word.lower()}/{member.lower()}.svg",
            }
            if base is not None:
                record["dependsOn"] = f"{word}_{base}"
                record["depandentTextForValidation"] = (
                    f"Build the {english_name(concepts[base]).lower()} further first")
            if position > 0:
                # Every element opens along the model's chain, the garments
                # after the body.
                anchor = order[position - 1][0]
                needed = math.ceil(REQUIRED_SHARE * records[anchor]["cellMaxLimit"])
                record["requirements"] = [{"elementType": f"{word}_{anchor}", "requiredValue": needed}]
            records[member] = record
            record["_concept"] = concept
            record["_g"] = g
            g += 1
        models.append({
            "word": word,
            "names": (model_en, model_zh),
            "members": [m for m, _ in members],
            "records": records,
        })
    return models


def model_json(model):
    word = model["word"]
    lower = word.lower()
    elements = []
    for member in model["members"]:
        elements.append({k: v for k, v in model["records"][member].items() if not k.startswith("_")})
    return {
        "modelType": word.capitalize(),
        "modelName": model["names"][0],
        "modelNameLocaleKey": f"model_{lower}",
        "balanceTable": lower,
        "elementsViewTemplate": "ElementList",
        "frontFaceImage": f"art/models/{lower}/face.svg",
        "coloredSprite": f"art/models/{lower}/colored.svg",
        "blueSprite": f"art/models/{lower}/locked_blue.svg",
        "brownSprite": f"art/models/{lower}/locked_brown.svg",
        "elements": elements,
    }


ELEMENT_VALUES = None


def element_values():
    """Member name → enumeration value, read from the code's one list."""
    global ELEMENT_VALUES
    if ELEMENT_VALUES is None:
        text = open(os.path.join(ROOT, "src", "core", "data", "element_type.h"), encoding="utf-8").read()
        ELEMENT_VALUES = {name: int(value) for name, value in re.findall(r"X\((\w+), (\d+)\)", text)}
    return ELEMENT_VALUES


def table_csv(model):
    lines = ["index,enumIndex,name,cost,baseMul,boost,maxLimit"]
    values = element_values()
    for member in sorted(model["members"], key=lambda m: model["records"][m]["sortingOrder"]):
        r = model["records"][member]
        lines.append(",".join(str(x) for x in (
            r["sortingOrder"], values[r["elementType"]], r["name"], table_amount(r["cost"])[1],
            r["baseCostMultiplier"], table_amount(r["defaultCellsBoostPerUpgrade"])[1], r["cellMaxLimit"])))
    return "\n".join(lines) + "\n"


def dna_csv():
    return "".join(f"{i},{name},{levels},{start},{coefficient},{curve}\n"
                   for i, (name, levels, start, coefficient, curve) in enumerate(DNA_TABLE))


def model_prices_json():
    words = [word for word, _, _ in MODELS]
    rows = []
    for word in words[1:]:
        cells, diamonds = MODEL_PRICES[word]
        rows.append(json.dumps({"modelName": word.capitalize(), "modelType": words.index(word),
                                "modelUnlockType": 1, "diamondsPrice": diamonds, "currencyValue": cells},
                               separators=(",", ":")))
    return '{"data":[\n' + ",\n".join(rows) + "\n]}\n"


# [texts] -------------------------------------------------------------------------

LANGUAGES = {"english": 0, "chinese_traditional": 1}


def name_lines(models, language):
    lines = []
    for model in models:
        word = model["word"]
        en, zh = model["names"]
        name = en if language == "english" else zh
        forms = (name, name.upper(), name.lower()) if language == "english" else (name, name, name)
        lines += [f"model_{word.lower()}\t{forms[0]}", f"model_{word.lower()}_upper\t{forms[1]}",
                  f"model_{word.lower()}_lower\t{forms[2]}"]
        for member in model["members"]:
            r = model["records"][member]
            concept = CONCEPTS[r["_concept"]]
            title = concept[0] if language == "english" else concept[1]
            upper = title.upper() if language == "english" else title
            lower = title.lower() if language == "english" else title
            lines += [f"{r['localeKeyForElementName']}\t{title}", f"{r['localeKeyForUpperElementName']}\t{upper}",
                      f"{r['localeKeyForLowerElementName']}\t{lower}"]
        lines.append("")
    return lines


def write_language(models, language):
    path = os.path.join(CONTENT, "languages", language + ".txt")
    kept = []
    if os.path.exists(path):
        for line in open(path, encoding="utf-8").read().split("\n"):
            key = line.split("\t", 1)[0]
            if key.startswith("model_") or key.startswith("element_"):
                continue
            kept.append(line)
    while kept and kept[-1] == "":
        kept.pop()
    write(path, "\n".join(kept + [""] + name_lines(models, language)).rstrip("\n") + "\n")


def write_facts(models, language):
    column = 0 if language == "english" else 1
    lines = []
    for model in models:
        for member in model["members"]:
            r = model["records"][member]
            lines.append(f"fact_{r['elementType'].lower()}\t{element_fact(model['word'], member, r['_concept'])[column]}")
    write(os.path.join(CONTENT, "languages", f"facts_{language}.txt"), "\n".join(lines) + "\n")


# [art] ---------------------------------------------------------------------------

CATEGORY_COLOURS = {
    "bone": ("#e8dcc4", "#9c8a66"), "muscle": ("#e2727a", "#8e2f3a"), "organ": ("#f0a07a", "#9a4a2c"),
    "nerve": ("#f4d35e", "#8f7416"), "sense": ("#8fd3c7", "#2d7b6e"), "blood": ("#d64550", "#7a1620"),
    "skin": ("#f2c7a5", "#a8704a"), "garment": ("#7aa5e2", "#2f4f8e"), "machine": ("#a8b4c2", "#4a5768"),
}
MODEL_COLOURS = {"MALE": "#5b8def", "FEMALE": "#ef6fa8", "ALIEN": "#63c96b", "CYBORG": "#8a97a8",
                 "ZOMBIE": "#7d9a5a", "YETI": "#9fd0f0", "MERMAID": "#3fb6b0"}


def icon_svg(concept):
    _, _, category = CONCEPTS[concept]
    fill, ink = CATEGORY_COLOURS[category]
    letters = "".join(w[0] for w in CONCEPTS[concept][0].split()[:2]).upper()
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">\n'
            f'  <rect x="6" y="6" width="116" height="116" rx="28" fill="{ink}"/>\n'
            f'  <rect x="14" y="14" width="100" height="100" rx="22" fill="{fill}"/>\n'
            f'  <text x="64" y="82" font-family="DejaVu Sans" font-size="48" font-weight="bold" '
            f'text-anchor="middle" fill="{ink}">{letters}</text>\n'
            f'</svg>\n')


def model_svg(word, name, whole_body):
    """The face (head only) for the selection button, the whole figure for
    the unlock popup."""
    colour = MODEL_COLOURS[word]
    figure = ('  <path d="M52 232 C52 168 84 144 128 144 C172 144 204 168 204 232 Z" fill="{0}"/>\n'
              .format(colour) if whole_body else "")
    head_y, head_r = (92, 44) if whole_body else (128, 96)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            f'  <circle cx="128" cy="128" r="120" fill="{colour}" opacity="0.35"/>\n'
            f'  <circle cx="128" cy="{head_y}" r="{head_r}" fill="{colour}"/>\n'
            f'{figure}'
            f'  <text x="128" y="{head_y + head_r // 3}" font-family="DejaVu Sans" font-size="{head_r}" '
            f'font-weight="bold" text-anchor="middle" fill="#ffffff">{name[0]}</text>\n'
            f'</svg>\n')


# A locked model shows only its outline, in a tone of the theme it is seen in.
SILHOUETTE_TONES = {"blue": "#2f4f86", "brown": "#6b4a2e"}


def silhouette_svg(tone):
    """The whole figure of the unlock picture in one flat tone, no letter."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            f'  <circle cx="128" cy="128" r="120" fill="{tone}" opacity="0.35"/>\n'
            f'  <circle cx="128" cy="92" r="44" fill="{tone}"/>\n'
            f'  <path d="M52 232 C52 168 84 144 128 144 C172 144 204 168 204 232 Z" fill="{tone}"/>\n'
            f'</svg>\n')


# [bodies and packs] ----------------------------------------------------------------
# The downloadable models' bodies ship as zip archives of the same plan data,
# one entry per template ("ZombieBody.json"); the pack list points at them
# with file:// addresses inside the installed content ({content} is the
# content folder, filled in by the game). A pack's version is the start of
# its SHA-256, so a changed pack is a new version the cache fetches again.

PACK_MODELS = ["ZOMBIE", "YETI", "MERMAID"]
PLATFORMS = [0, 1]  # Android, iOS: the same archives serve both
MEBIBYTE = 1024 * 1024


def template_name(word):
    return word.capitalize() + "Body"


def plan_text(plan):
    """One line per top-level member and per element, so a diff shows which changed."""
    lines = ["{"]
    members = list(plan.items())
    for index, (key, value) in enumerate(members):
        comma = "," if index + 1 < len(members) else ""
        if key == "elements":
            lines.append(f'"{key}":[')
            for i, element in enumerate(value):
                lines.append(json.dumps(element, separators=(",", ":")) + ("," if i + 1 < len(value) else ""))
            lines.append("]" + comma)
        else:
            lines.append(f'"{key}":' + json.dumps(value, separators=(",", ":")) + comma)
    lines.append("}")
    return "\n".join(lines) + "\n"


def pack_zip(entries):
    """A stored (uncompressed) zip with fixed dates: the same bytes on every run."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as archive:
        for name, text in entries:
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.external_attr = 0o644 << 16
            archive.writestr(info, text.encode("utf-8"))
    return out.getvalue()


def content_packs_json(packs):
    lines = []
    for word, data in packs:
        lower = word.lower()
        for platform in PLATFORMS:
            entry = {"modelType": MODEL_ORDER.index(word), "applicationPlatformType": platform,
                     "modelName": word.capitalize(), "assetBundleName": lower,
                     "prefabNames": [template_name(word)],
                     "assetBundleUrl": f"file://{{content}}/packs/{lower}.zip",
                     "assetBundleHash": hashlib.sha256(data).hexdigest()[:32],
                     "sizeInMB": max(1, math.ceil(len(data) / MEBIBYTE))}
            lines.append(json.dumps(entry, separators=(",", ":"), ensure_ascii=False))
    return '{"assetInfoForModels":[\n' + ",\n".join(lines) + "\n]}\n"


MODEL_ORDER = [word for word, _, _ in MODELS]


def write_bytes(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def write_bodies():
    packs = []
    for word, _, members in MODELS:
        text = plan_text(body_plan(word, word.capitalize(), members))
        lower = word.lower()
        if word in PACK_MODELS:
            data = pack_zip([(template_name(word) + ".json", text)])
            write_bytes(os.path.join(CONTENT, "packs", lower + ".zip"), data)
            packs.append((word, data))
        else:
            write(os.path.join(CONTENT, "bodies", lower + ".json"), text)
    write(os.path.join(CONTENT, "config", "ContentPacks.json"), content_packs_json(packs))


# [writing] -----------------------------------------------------------------------


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    argparse.ArgumentParser(
        prog="tools/content/author.py", description=__doc__.split("\n\n", 1)[0],
        epilog=__doc__.split("\n\n", 2)[2], formatter_class=argparse.RawDescriptionHelpFormatter).parse_args()
    models = build()
    values = element_values()
    for model in models:
        for member in model["members"]:
            if f"{model['word']}_{member}" not in values:
                raise SystemExit(f"{model['word']}_{member} is not an element type")
    catalogue = []
    for model in models:
        lower = model["word"].lower()
        catalogue.append(lower)
        write(os.path.join(CONTENT, "models", lower + ".json"),
              json.dumps(model_json(model), indent=2, ensure_ascii=False) + "\n")
        write(os.path.join(CONTENT, "tables", lower + ".csv"), table_csv(model))
        for member in model["members"]:
            write(os.path.join(CONTENT, "art", "elements", lower, member.lower() + ".svg"),
                  icon_svg(model["records"][member]["_concept"]))
        write(os.path.join(CONTENT, "art", "models", lower, "face.svg"),
              model_svg(model["word"], model["names"][0], False))
        write(os.path.join(CONTENT, "art", "models", lower, "colored.svg"),
              model_svg(model["word"], model["names"][0], True))
        for theme, tone in SILHOUETTE_TONES.items():
            write(os.path.join(CONTENT, "art", "models", lower, f"locked_{theme}.svg"), silhouette_svg(tone))
    write(os.path.join(CONTENT, "models", "catalogue.json"), json.dumps({"models": catalogue}) + "\n")
    write(os.path.join(CONTENT, "tables", "dna_values.csv"), dna_csv())
    write(os.path.join(CONTENT, "config", "ModelPrice.json"), model_prices_json())
    for language in LANGUAGES:
        write_language(models, language)
        write_facts(models, language)
    write_bodies()


if __name__ == "__main__":
    main()
