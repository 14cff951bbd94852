#!/usr/bin/env python3
"""Writes data/catalogue.tsv: the demonstration catalogue of fictional devices.

Every device here is invented. The families, names and figures are made up to
read like a data book of the early nineties: single, dual and quad versions,
commercial, industrial and military grades, and for each technology the
figures typical of it. Nothing is random: the output is the same on every
run, so the file can be reviewed as a diff.

Usage: data/generate_catalogue.py [--criteria FILE] [OUTPUT]
       data/generate_catalogue.py [--criteria FILE] --check CATALOGUE
OUTPUT defaults to catalogue.tsv beside this script; FILE, the criteria's
choices, to the one the default build writes.
"""

import argparse
import math
import os
import sys

NA = "999"  # the data book prints no figure

COLUMNS = [
    "Name", "Technology", "Compensation", "SupplyType", "AmplifiersPerPackage",
    "ShortCircuitProtection", "LatchUpProtection", "OffsetAdjust",
    "TemperatureMin", "TemperatureMax", "VccDualMin", "VccDualMax", "VccSingleMin", "VccSingleMax",
    "VioMax25", "VioMaxTemp", "AlphaVio", "OffsetDrift", "IioTyp25", "IioMaxTemp",
    "IibTyp25", "IibMaxTemp", "VicrNeg25", "VicrPos25", "VicrNegTemp", "VicrPosTemp",
    "AvdMin25", "AvdMinTemp", "ChopperFrequency", "InputResistance", "OutputResistance",
    "CmrrMin25", "CmrrMinTemp", "Ios25", "IccMax25", "IccMaxTemp", "Bandwidth25", "BandwidthTemp",
    "SlewRatePos25", "SlewRatePosTemp", "SlewRateNeg25", "SlewRateNegTemp",
    "Noise10Hz", "Noise10kHz", "DataBookPage",
    "VioConditions", "AlphaVioConditions", "DriftConditions", "IioConditions", "IibConditions",
    "VicrConditions", "AvdConditions", "CmrrConditions", "IosConditions", "IccConditions",
    "BandwidthConditions", "SlewRateConditions", "NoiseConditions",
]

# Maximum length of each value column (the sections of VELDRIN.ARR).
LENGTH = {
    "TemperatureMin": 3, "TemperatureMax": 3, "VccDualMin": 3, "VccDualMax": 3,
    "VccSingleMin": 3, "VccSingleMax": 3, "VioMax25": 5, "VioMaxTemp": 5, "AlphaVio": 5,
    "OffsetDrift": 5, "IioTyp25": 6, "IioMaxTemp": 4, "IibTyp25": 6, "IibMaxTemp": 5,
    "VicrNeg25": 5, "VicrPos25": 4, "VicrNegTemp": 5, "VicrPosTemp": 4, "AvdMin25": 4,
    "AvdMinTemp": 4, "ChopperFrequency": 4, "InputResistance": 7, "OutputResistance": 4,
    "CmrrMin25": 3, "CmrrMinTemp": 3, "Ios25": 3, "IccMax25": 5, "IccMaxTemp": 5,
    "Bandwidth25": 5, "BandwidthTemp": 5, "SlewRatePos25": 5, "SlewRatePosTemp": 5,
    "SlewRateNeg25": 4, "SlewRateNegTemp": 4, "Noise10Hz": 4, "Noise10kHz": 3,
    "DataBookPage": 20,
}

# Grades: suffix letter, temperature range, packages offered.
GRADES = {
    "C": (0, 70, ["P", "D"]),
    "I": (-40, 85, ["D"]),
    "E": (-25, 85, ["D"]),
    "M": (-55, 125, ["J", "FK"]),
}

PACKAGE_TEXT = {1: "SING", 2: "DUAL", 4: "QUAD"}


def fig(x, length):
    """A figure as a data book prints it: two significant digits (one when
    two do not fit, then a power of ten), integers as integers."""
    if x is None:
        return NA
    if x == 0:
        return "0"
    sign = "-" if x < 0 else ""
    a = abs(x)
    for significant in (2, 1):
        exponent = int(math.floor(math.log10(a)))
        rounded = round(a, significant - 1 - exponent)
        if rounded >= 10:
            text = str(int(rounded))
        else:
            text = f"{rounded:.{max(significant - 1 - exponent, 0)}f}"
            if "." in text:
                text = text.rstrip("0").rstrip(".")
        text = sign + text
        if text == NA:  # a real figure must never read as "not available"
            text = sign + "1000"
        if len(text) <= length:
            return text
    mantissa = round(a / 10 ** exponent)
    text = f"{sign}{mantissa}E{exponent}"
    assert len(text) <= length, (x, text, length)
    return text


class Family:
    """One data sheet: a family of devices that share their figures."""

    def __init__(self, series, number, technology, supply, channels, grades, page, **p):
        self.series = series
        self.number = number
        self.technology = technology
        self.supply = supply  # "SINGLE", "SINGL/DUAL", "DUAL", "DUAL/SINGL"
        self.channels = channels
        self.grades = grades
        self.page = page
        self.p = p


def conditions_for(f):
    """The test-condition phrases of a family, per condition field."""
    p = f.p
    if f.supply in ("SINGLE", "SINGL/DUAL"):
        rail = "VDD" if f.technology in ("TERVALO", "ADV TERVALO", "AD TVALO CH") else "VCC"
        supply = [f"{rail} = {p.get('test_supply', 5)} V"]
        vio = supply + [p.get("vo_single", "VO = 1.4 V"), "VIC = 0", "RS = 50 Ω"]
        avd = supply + [p.get("vo_swing", "VO = 0.25 V to 2 V"), p.get("rl", "RL = 10 kΩ")]
        slew = supply + ["VI(PP) = 1 V", p.get("rl", "RL = 10 kΩ"), "CL = 20 pF"]
    else:
        rail = "VDD±" if f.technology in ("ADV TERVALO", "AD TVALO CH") else "VCC±"
        supply = [f"{rail} = ±{p.get('test_supply', 15)} V"]
        vio = supply + ["VIC = 0", "VO = 0", "RS = 50 Ω"]
        avd = supply + [p.get("vo_swing", "VO = ±10 V"), p.get("rl", "RL ≥ 2 kΩ")]
        slew = supply + ["VI = 10 V", p.get("rl", "RL ≥ 2 kΩ"), "CL = 100 pF"]
        if f.p.get("gain_min"):
            slew.append(f"AVD = {f.p['gain_min']}")
        else:
            slew.append("AVD = 1")
    if f.technology == "AD TVALO CH":
        vio.append("After 30 s warm-up")
    c = {
  "VioConditions"
      : vio,
        "AlphaVioConditions" : supply + ["TA = full range"],
        "DriftConditions" : supply + [ "VIC = 0", "After 1st 30 days" ] if p.get("drift") else[],
        "IioConditions" : supply + [ "VIC = 0", vio[1] if vio[1].startswith("VO") else "VO = 0" ],
        "IibConditions" : supply + [ "VIC = 0", vio[1] if vio[1].startswith("VO") else "VO = 0" ],
        "VicrConditions" : supply + ["RS = 50 Ω"],
        "AvdConditions"
      : avd,
        "CmrrConditions" : supply + [ "VIC = VICRmin", "RS = 50 Ω" ],
        "IosConditions" : supply + [ "VO = 0", "VID = ±1 V" ],
        "IccConditions" : supply + [ "VO = 0", "No load" ],
        "BandwidthConditions" : supply + [ "VI = 10 mV", p.get("rl", "RL = 10 kΩ"), "CL = 25 pF" ],
        "SlewRateConditions"
      : slew,
        "NoiseConditions" : supply + ["RS = 20 Ω"] if p.get("noise10") else[],
    }
    if f.p.get("bias_mode"):
        for key in ("VioConditions", "IccConditions", "SlewRateConditions", "BandwidthConditions"):
            c[key] = c[key] + [f.p["bias_mode"]]
    return c


def temperature_factor(grade):
    tmin, tmax, _ = GRADES[grade]
    return max(25 - tmin, tmax - 25)


def device_rows(f):
    rows = []
    p = f.p
    for channels in f.channels:
        for grade in f.grades:
            tmin, tmax, packages = GRADES[grade]
            if grade == "M" and f.series not in (2, 7):
                packages = ["J"]  # chip carriers only for the precision and chopper types
            dt = temperature_factor(grade)
            selected = ["", "A"] if p.get("a_grade") else [""]
            for selection in selected:
                for package in packages:
                    name = f"HVN{f.series}{f.number:02d}{channels}{selection}{grade}{package}"
                    assert len(name) <= 11, name
                    rows.append(make_row(f, name, channels, grade, selection, tmin, tmax, dt))
    return rows


def scaled(x, factor):
    return None if x is None else x * factor


def make_row(f, name, channels, grade, selection, tmin, tmax, dt):
    p = f.p
    military = grade == "M"
    vio = p["vio"] * (p.get("a_factor", 0.5) if selection == "A" else 1.0)
    alpha = p.get("alpha")
    vio_temp = None
    if alpha is not None:
        vio_temp = vio + (alpha * 1.5 * dt if p.get("alpha_limited") else alpha * 3 * dt)
        vio_temp = max(vio_temp, vio * 1.2)
    iib = p["iib"]
    iio = p["iio"]
    doubling = p.get("doubling")  # leakage doubles every 10 °C for JFET and CMOS inputs
    if doubling:
        iib_temp = iib * 2 ** ((tmax - 25) / 10) * 10
        iio_temp = iio * 2 ** ((tmax - 25) / 10) * 10
    else:
        iib_temp = iib * (4 if military else 3)
        iio_temp = iio * (5 if military else 4)
    vicr_neg, vicr_pos = p["vicr"]
    vicr_temp = p.get("vicr_temp", (vicr_neg * 0.95 if vicr_neg else vicr_neg, vicr_pos * 0.95))
    avd = p["avd"]
    avd_temp = scaled(avd, 0.5 if military else 0.7)
    icc = p["icc"] * channels
    icc_temp = icc * (1.25 if military else 1.15)
    sr = p["sr"]
    sr_neg = p.get("sr_neg", sr)
    sr_temp = scaled(sr, 0.8 if military else 0.9)
    sr_neg_temp = scaled(sr_neg, 0.8 if military else 0.9)
    cmrr = p["cmrr"] - (0 if selection == "" else -6)
    cmrr_temp = cmrr - (4 if military else 2)
    dual_min, dual_max = p.get("dual", (None, None))
    single_min, single_max = p.get("single", (None, None))
    noise10, noise10k = p.get("noise10"), p.get("noise10k")
    bw = p["bw"]
    bw_temp = scaled(bw, 0.8) if p.get("bw_temp") else None
    row = {
        "Name": name,
        "Technology": f.technology,
        "Compensation": "NO" if p.get("gain_min") else "YES",
        "SupplyType": f.supply,
        "AmplifiersPerPackage": PACKAGE_TEXT[channels],
        "ShortCircuitProtection": p.get("short_circuit", "YES"),
        "LatchUpProtection": p.get("latch_up", "NA"),
        "OffsetAdjust": ("YES" if p.get("offset_null", True) else "NO") if channels == 1 else "NO",
        "TemperatureMin": str(tmin),
        "TemperatureMax": str(tmax),
        "VccDualMin": fig(dual_min, 3),
        "VccDualMax": fig(dual_max, 3),
        "VccSingleMin": fig(single_min, 3),
        "VccSingleMax": fig(single_max, 3),
        "VioMax25": fig(vio, 5),
        "VioMaxTemp": fig(vio_temp, 5),
        "AlphaVio": fig(alpha, 5),
        "OffsetDrift": fig(p.get("drift"), 5),
        "IioTyp25": fig(iio, 6),
        "IioMaxTemp": fig(iio_temp, 4),
        "IibTyp25": fig(iib, 6),
        "IibMaxTemp": fig(iib_temp, 5),
        "VicrNeg25": fig(vicr_neg, 5),
        "VicrPos25": fig(vicr_pos, 4),
        "VicrNegTemp": fig(vicr_temp[0], 5),
        "VicrPosTemp": fig(vicr_temp[1], 4),
        "AvdMin25": fig(avd, 4),
        "AvdMinTemp": fig(avd_temp, 4),
        "ChopperFrequency": fig(p.get("chopper"), 4),
        "InputResistance": p.get("rin", NA),
        "OutputResistance": fig(p.get("rout"), 4),
        "CmrrMin25": str(cmrr),
        "CmrrMinTemp": str(cmrr_temp),
        "Ios25": fig(p.get("ios"), 3),
        "IccMax25": fig(icc, 5),
        "IccMaxTemp": fig(icc_temp, 5),
        "Bandwidth25": fig(bw, 5),
        "BandwidthTemp": fig(bw_temp, 5),
        "SlewRatePos25": fig(sr, 5),
        "SlewRatePosTemp": fig(sr_temp, 5),
        "SlewRateNeg25": fig(sr_neg, 4),
        "SlewRateNegTemp": fig(sr_neg_temp, 4),
        "Noise10Hz": fig(noise10, 4),
        "Noise10kHz": fig(noise10k, 3),
        "DataBookPage": f.page,
    }
    row.update({
k: v for k, v in conditions_for(f).items()})
    return row

# ---------------------------------------------------------------------------
# The families. Each technology has a profile of typical figures; the
# families of a technology vary them within what is usual for it.


def jfet_families():
    out = []
# General-purpose JFET input: pA bias currents, fast slew, mV offsets.
    variants = [
# number, vio µV, sr, bw, icc/amp, noise10k, a_grade
        (13, 10000, 13, 3, 2.5, 18, True),
        (16, 15000, 3.5, 1, 0.25, 47, False),   # low power
        (19, 6000, 13, 3, 2.8, 18, True),
        (22, 3000, 16, 4, 2.5, 15, False),
        (25, 15000, 0.9, 0.9, 0.2, 40, False),   # micropower JFET
        (28, 10000, 9, 2.5, 1.8, 25, True),
        (31, 6000, 20, 4, 3.2, 19, False),
    ]
    for number, vio, sr, bw, icc, n10k, a in variants:
        grades = ["C", "I", "M"] if number % 2 else ["C", "M"]
        out.append(Family(
            3, number, "JFET", "DUAL", [1, 2, 4], grades, f"2-{40 + number * 3}",
            vio=vio, alpha=18 if vio >= 10000 else 10, iib=0.03 if icc > 1 else 0.005,
            iio=0.005 if icc > 1 else 0.001, doubling=True,
            vicr=(-11, 15) if number % 3 else (-12, 13.5), dual=(5 if number == 13 else 3.5, 18),
            avd=25 if icc > 1 else 4, icc=icc, sr=sr, cmrr=70 if vio >= 10000 else 80,
            bw=bw, noise10=None if n10k > 30 else 70, noise10k=n10k, ios=40 if icc > 1 else 25,
            rin="1E6", rout=None, a_grade=a, a_factor=0.3, latch_up="NO",
            short_circuit="YES", test_supply=15, rl="RL ≥ 2 kΩ" if icc > 1 else "RL ≥ 10 kΩ"))
    return out


def jfet_enhanced_families():
    out = []
    variants = [
# number, vio, sr, bw, noise10, noise10k, icc, supply
        (12, 1000, 45, 10, 20, 12, 2.8, "DUAL"),
        (15, 3000, 13, 3, 30, 17, 2.5, "DUAL"),
        (18, 500, 20, 13, 25, 13, 3.0, "DUAL/SINGL"),
        (21, 2000, 50, 10, 28, 12, 3.2, "DUAL"),
        (24, 4000, 9, 3, 40, 18, 0.9, "DUAL/SINGL"),
        (27, 1500, 25, 9, 23, 12, 2.6, "DUAL"),
    ]
    for number, vio, sr, bw, n10, n10k, icc, supply in variants:
        decompensated = number == 21
        out.append(Family(
            4, number, "JFET ENHAN", supply, [1, 2] if number % 2 == 0 else [1, 2, 4],
            ["C", "I", "M"], f"2-{150 + number * 4}",
            vio=vio, alpha=4 if vio <= 1000 else 8, alpha_limited=True, iib=0.005, iio=0.003,
            doubling=True, vicr=(-11.5, 14.5), dual=(4.5 if supply == "DUAL/SINGL" else 5, 18),
            single=(9, 36) if supply == "DUAL/SINGL" else (None, None),
            avd=50 if decompensated else 100, icc=icc, sr=sr, sr_neg=sr * 0.9, cmrr=80 if vio <= 1000 else 76,
            bw=bw, bw_temp=True, noise10=n10, noise10k=n10k, ios=40 if icc > 2 else 20,
            rin="1E6", rout=70, a_grade=number in (12, 18), a_factor=0.4, latch_up="YES",
            gain_min=5 if decompensated else None, test_supply=15))
    return out


def bipolar_families():
    out = []
# General purpose, internally compensated, dual supply.
    for number, vio, iib, sr, bw, icc, grades in [
        (11, 6000, 80, 0.5, 1, 2.8, ["C", "M"]),
        (14, 5000, 80, 0.5, 1, 2.8, ["C", "I", "M"]),
        (17, 6000, 200, 0.8, 1.2, 2.0, ["C", "I"]),
        (20, 3000, 50, 1.7, 1.5, 2.2, ["C", "I", "M"]),
        (23, 7500, 250, 0.3, 0.8, 1.0, ["C"]),
    ]:
        old = number in (11, 23)
        out.append(Family(
            1, number, "BIPOLAR", "DUAL", [1, 2, 4] if number != 23 else [1, 2], grades,
            f"1-{20 + number * 3}",
            vio=vio, alpha=15 if old else 6, iib=iib, iio=20 if iib <= 80 else 40,
            vicr=(-12, 12) if number % 2 else (-13, 13), dual=(5, 18 if number != 20 else 22),
            avd=20 if old else 50, icc=icc, sr=sr, cmrr=70 if old else 80, bw=bw,
            noise10=None, noise10k=None if old else 40, ios=25, rin="2" if old else "1",
            rout=75, short_circuit="NO" if number == 23 else "YES", test_supply=15))
# Single-supply types: input range includes ground.
    for number, vio, iib, icc, sr, bw in [
        (32, 7000, 45, 0.6, 0.3, 0.7),
        (35, 3000, 20, 0.5, 0.5, 1.1),
        (38, 2000, 15, 0.35, 0.4, 0.8),
        (41, 5000, 45, 0.7, 0.6, 1),
    ]:
        out.append(Family(
            1, number, "BIPOLAR", "SINGL/DUAL", [2, 4] if number != 38 else [1, 2, 4],
            ["C", "I", "M"], f"1-{60 + number * 3}",
            vio=vio, alpha=7, iib=iib, iio=5 if iib > 20 else 2, vicr=(0, 3.5),
            vicr_temp=(0, 3), single=(3, 32) if number != 41 else (3, 26), dual=(1.5, 16 if number != 41 else 13),
            avd=25 if number != 38 else 50, icc=icc, sr=sr, cmrr=65 if number != 38 else 70,
            bw=bw, ios=40 if number == 32 else 30, rin=NA, rout=None, noise10=None,
            noise10k=40 if number == 35 else None, test_supply=5, offset_null=False,
            vo_swing="VO = 1.4 V to 11.4 V", rl="RL ≥ 2 kΩ"))
# Precision: µV offsets, low drift, low noise.
    for number, vio, alpha, iib, noise10, noise10k, sr, bw, supply in [
        (50, 75, 0.3, 1.2, 13, 9.6, 0.3, 0.6, "DUAL"),
        (53, 150, 0.5, 2, 18, 11, 0.2, 0.5, "DUAL"),
        (56, 25, 0.2, 15, 5.5, 3.8, 2.8, 8, "DUAL"),
        (59, 60, 0.6, 0.5, 20, 17, 0.15, 0.4, "DUAL/SINGL"),
        (62, 250, 1.5, 10, 10, 4.5, 11, 60, "DUAL"),
        (65, 40, 0.25, 0.06, 25, 22, 0.2, 0.5, "DUAL/SINGL"),
        (68, 120, 1, 8, 9, 5, 1.7, 3, "DUAL"),
    ]:
        decompensated = number == 62
        out.append(Family(
            2, number, "BIPOLAR", supply, [1, 2] if number % 2 else [1, 2, 4],
            ["C", "E", "M"] if number % 3 else ["C", "M"], f"1-{200 + (number - 50) * 5}",
            vio=vio, alpha=alpha, alpha_limited=True, iib=iib, iio=iib * 0.6,
            vicr=(-13, 13.5), dual=(3, 22),
            single=(6, 44) if supply == "DUAL/SINGL" else (None, None),
            avd=300 if number != 62 else 800, icc=3.5 if number in (56, 62) else 1.5,
            sr=sr, cmrr=110 if vio <= 75 else 100, bw=bw, bw_temp=True,
            noise10=noise10, noise10k=noise10k, ios=30, rin="60", rout=60, latch_up="NA",
            a_grade=number in (50, 56), a_factor=0.5, gain_min=5 if decompensated else None,
            test_supply=15, rl="RL ≥ 2 kΩ"))
# High voltage: ±40 V supplies.
    out.append(Family(
        1, 80, "BIPOLAR", "DUAL", [1, 2], ["C", "M"], "1-380",
        vio=5000, alpha=10, iib=30, iio=10, vicr=(-35, 35), dual=(10, 40), avd=50, icc=4.5,
        sr=2.5, cmrr=80, bw=1, ios=20, rin="1", rout=100, noise10=None, noise10k=None,
        test_supply=30, vo_swing="VO = ±25 V", rl="RL ≥ 5 kΩ"))
    return out


def tervalo_families():
    """Low-power CMOS for single supplies."""
    out = []
    for number, bias, icc, sr, bw, vio, ios, supply in [
        (11, "Bias select: high", 1.0, 3.6, 1.7, 10000, 30, "SINGLE"),
        (12, "Bias select: medium", 0.28, 0.43, 0.5, 10000, 30, "SINGLE"),
        (13, "Bias select: low", 0.03, 0.03, 0.085, 10000, 30, "SINGLE"),
        (21, "Bias select: high", 1.0, 3.6, 1.7, 5000, 30, "SINGL/DUAL"),
        (22, "Bias select: medium", 0.28, 0.43, 0.5, 5000, 30, "SINGL/DUAL"),
        (23, "Bias select: low", 0.025, 0.04, 0.1, 2000, 30, "SINGL/DUAL"),
        (31, None, 0.7, 1.5, 1, 6000, 12, "SINGLE"),
        (35, None, 0.012, 0.003, 0.008, 3000, 3, "SINGLE"),   # nanopower
        (36, None, 0.08, 0.05, 0.1, 5000, 6, "SINGL/DUAL"),
    ]:
        nanopower = number == 35
        out.append(Family(
            5, number, "TERVALO", supply, [1, 2, 4] if number < 30 else [2, 4],
            ["C", "I", "M"] if number % 2 else ["C", "I"], f"3-{10 + number * 4}",
            vio=vio, alpha=1.8 if icc > 0.5 else 0.7, alpha_limited=True, drift=0.1,
            iib=0.0006, iio=0.0001, doubling=True, vicr=(-0.2, 4), vicr_temp=(0, 3.5),
            single=(1.4, 4) if nanopower else (3, 16), dual=(1.5, 8) if supply == "SINGL/DUAL" else (None, None),
            avd=5 if icc > 0.5 else (50 if icc > 0.1 else 200), icc=icc, sr=sr,
            sr_neg=None if nanopower else sr,
            cmrr=65 if icc > 0.5 else (60 if nanopower else 70), bw=bw, noise10=None if icc < 0.1 else 150,
            noise10k=70 if icc > 0.5 else None, ios=ios, rin="1E6", rout=None, latch_up="YES",
            bias_mode=bias, test_supply=3 if nanopower else 5, vo_single="VO = VDD/2" if nanopower else "VO = 1.4 V",
            vo_swing="VO = 1 V to 4 V", rl="RL = 100 kΩ" if icc < 0.1 else "RL = 10 kΩ"))
    return out


def adv_tervalo_families():
    """Advanced CMOS: lower offsets, rail-to-rail outputs, low noise."""
    out = []
    for number, vio, icc, sr, bw, n10, n10k, supply, single in [
        (12, 2500, 1.5, 3.6, 2.2, 68, 12, "SINGL/DUAL", (4, 16)),
        (14, 950, 0.9, 1.2, 0.8, 35, 25, "SINGL/DUAL", (2.7, 16)),
        (16, 450, 0.03, 0.02, 0.05, None, 43, "SINGL/DUAL", (2, 10)),
        (18, 1500, 1.2, 2.5, 1.8, 45, 19, "DUAL/SINGL", (4.4, 16)),
        (21, 600, 0.15, 0.12, 0.2, 60, 32, "SINGL/DUAL", (2.7, 8)),
        (24, 3000, 2.2, 5, 4.5, 50, 15, "DUAL/SINGL", (4.4, 16)),
        (27, 1100, 0.25, 0.6, 0.7, 75, 38, "SINGL/DUAL", (2.7, 16)),
    ]:
        out.append(Family(
            6, number, "ADV TERVALO", supply, [1, 2, 4] if number % 3 else [2, 4],
            ["C", "I", "M"] if number % 2 == 0 else ["C", "I"], f"3-{120 + number * 4}",
            vio=vio, alpha=2 if vio > 1000 else 0.5, alpha_limited=True, drift=0.03,
            iib=0.001, iio=0.0005, doubling=True,
            vicr=(-0.3, 4.2) if supply == "SINGL/DUAL" else (-5.3, 4.2),
            vicr_temp=(0, 4) if supply == "SINGL/DUAL" else (-5, 3.5),
            single=single, dual=(single[0] / 2, single[1] / 2),
            avd=15 if icc > 1 else 50, icc=icc, sr=sr, sr_neg=sr * 0.8,
            cmrr=70 if vio > 1000 else 75, bw=bw, bw_temp=True, noise10=n10, noise10k=n10k,
            ios=12 if icc > 0.5 else 5, rin="1E6", rout=None, latch_up="YES",
            test_supply=5, vo_single="VO = 2.5 V", vo_swing="VO = 0.5 V to 4.5 V"))
    return out


def chopper_families():
    """Chopper-stabilised: µV offsets, near-zero drift, a chopper frequency."""
    out = []
    for number, vio, alpha, chopper, icc, supply, sr, bw in [
        (11, 5, 0.05, 450, 2.4, "DUAL/SINGL", 3.1, 1.9),
        (14, 10, 0.1, 200, 2, "DUAL/SINGL", 2.5, 2),
        (17, 3, 0.03, 450, 1.5, "SINGL/DUAL", 2.8, 1.9),
        (20, 15, 0.15, 160, 0.3, "SINGL/DUAL", 0.5, 0.5),
        (23, 1, 0.01, 400, 2.6, "DUAL/SINGL", 4, 2.3),
    ]:
        out.append(Family(
            7, number, "AD TVALO CH", supply, [1] if number != 14 else [1, 2], ["C", "I", "M"],
            f"4-{10 + number * 6}",
            vio=vio, alpha=alpha, alpha_limited=True, drift=0.003 if vio < 10 else 0.02,
            iib=0.004, iio=0.002, doubling=True, vicr=(-5, 3.2) if supply == "DUAL/SINGL" else (0, 3.2),
            vicr_temp=(-4.7, 3) if supply == "DUAL/SINGL" else (0, 3),
            dual=(1.9, 8), single=(3.8, 16), avd=1000 if vio > 3 else 5000, icc=icc, sr=sr,
            cmrr=120, bw=bw, noise10=None, noise10k=None, chopper=chopper, ios=5 if icc < 1 else 10,
            rin="1E6", rout=None, latch_up="YES", offset_null=False, test_supply=5,
            vo_single="VO = 2.5 V", vo_swing="VO = ±4 V", rl="RL = 10 kΩ"))
    return out


def korvalisk_families():
    """MOS inputs with bipolar outputs: pA inputs, fast, single or dual supply."""
    out = []
    for number, vio, iib, iio, sr, bw, icc, supply, avd in [
        (11, 15000, 0.01, 0.0005, 9, 4.5, 4, "DUAL/SINGL", 20),
        (14, 5000, 0.005, 0.05, 13, 4, 4, "DUAL/SINGL", 50),
        (17, 10000, 0.005, 0.05, 10, 5, 2, "SINGL/DUAL", None),
        (20, 8000, 0.01, 0.5, 2.5, 2.5, 1.2, "SINGL/DUAL", 25),
    ]:
        out.append(Family(
            8, number, "KORVALISK", supply, [1, 2] if number != 20 else [1, 2, 4], ["C", "E", "M"],
            f"5-{10 + number * 5}",
            vio=vio, alpha=8, iib=iib, iio=iio, doubling=True,
            vicr=(-15.5, 12.5) if supply == "DUAL/SINGL" else (-0.5, 10.5),
            vicr_temp=(-15, 12) if supply == "DUAL/SINGL" else (0, 10),
            dual=(2, 18), single=(4, 36), avd=avd, icc=icc, sr=sr, sr_neg=sr * 0.8,
            cmrr=70, bw=bw, noise10=None, noise10k=40 if number == 14 else None,
            ios=40 if icc >= 2 else 12, rin="1.5E6", rout=None, latch_up="NA",
            test_supply=15 if supply == "DUAL/SINGL" else 10, vo_single="VO = 5 V",
            vo_swing="VO = 0.5 V to 9.5 V"))
    return out

# ---------------------------------------------------------------------------
# The criteria of the selection screens, to check that every choice finds
# some devices and none finds all. Their choices come from the criterion
# table of the program, which the build writes out as a table
# (criteria_choices.tsv, by the criteria-choices tool).

DEFAULT_CRITERIA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build",
                                "default", "criteria", "criteria_choices.tsv")


def read_tsv(path):
    """The rows of a tab-separated file with a header line, as dicts."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    header = lines[0].split("\t")
    return [dict(zip(header, line.split("\t"))) for line in lines[1:] if line]


def read_criteria(path):
    if not os.path.exists(path):
        sys.exit(f"{path}: no table of the criteria's choices; build the project first "
                 "(cmake --build --preset default) or give --criteria FILE")
    return read_tsv(path)


def within(text, low, high, na_fails):
    """Whether a value text's magnitude lies in [low, high], as the search reads it."""
    if text == "" or (na_fails and text == NA):
        return False
    try:
        return low <= abs(float(text)) <= high
    except ValueError:
        return False


def check_coverage(rows, criteria):
    n = len(rows)

    def single(r):
        return r["SupplyType"] in ("SINGLE", "SINGL/DUAL")

    def count(test):
        return sum(1 for r in rows if test(r))

    problems = []

    def expect(what, found):
        if found == 0 or found == n:
            problems.append(f"{what}: {found} of {n}")

    for c in criteria:
        low, high = float(c["low"]), float(c["high"])
        na_fails = c["not_available"] == "fails"
        if c["reads"] == "supply-type":
            def test(r):
                return ("SINGLE" if single(r) else "DUAL") == c["text"]
        elif c["reads"] in ("supply-minimum", "supply-maximum"):
            end = "Min" if c["reads"] == "supply-minimum" else "Max"

            def test(r):
                kind = "VccSingle" if single(r) else "VccDual"
                return within(r[kind + end], low, high, na_fails)
        else:
            def test(r):
                return within(r[c["parameter"]], low, high, na_fails)
        expect(f'{c["name"]} "{c["text"]}"', count(test))
    # A supply a device is rated for has both ends: the screens would say
    # that a figure is missing.
    for r in rows:
        for kind, rated in (("VccDual", r["SupplyType"] != "SINGLE"),
                            ("VccSingle", r["SupplyType"] != "DUAL")):
            if rated and NA in (r[kind + "Min"], r[kind + "Max"]):
                problems.append(f"{r['Name']}: {kind} without both ends")
    return problems


def arguments():
    parser = argparse.ArgumentParser(
        description="Writes the demonstration catalogue, or checks one against the criteria.")
    parser.add_argument("output", nargs="?",
                        default=os.path.join(os.path.dirname(__file__), "catalogue.tsv"),
                        help="the catalogue to write (default: catalogue.tsv beside this script)")
    parser.add_argument("--criteria", default=DEFAULT_CRITERIA,
                        help="the criteria's choices as the build writes them "
                             "(default: build/default/criteria/criteria_choices.tsv)")
    parser.add_argument("--check", metavar="CATALOGUE",
                        help="only check that every choice finds some devices of CATALOGUE "
                             "and none finds all")
    return parser.parse_args()


def main():
    args = arguments()
    criteria = read_criteria(args.criteria)
    if args.check:
        problems = check_coverage(read_tsv(args.check), criteria)
        if problems:
            sys.exit(f"{args.check}: criteria coverage:\n  " + "\n  ".join(problems))
        print(f"{args.check}: each of the {len(criteria)} choices finds some devices",
              file=sys.stderr)
        return
    families = (bipolar_families() + jfet_families() + jfet_enhanced_families()
                + tervalo_families() + adv_tervalo_families() + chopper_families()
                + korvalisk_families())
    rows = []
    for f in families:
        rows.extend(device_rows(f))
    # In name order: the device list keeps the order of the database, and
    # the help promises alphanumeric order.
    rows.sort(key=lambda r: r["Name"])
    names = [r["Name"] for r in rows]
    assert len(set(names)) == len(names), "duplicate names"
    assert len(rows) <= 1000, len(rows)
    problems = check_coverage(rows, criteria)
    if problems:
        sys.exit("criteria coverage:\n  " + "\n  ".join(problems))
    lines = ["\t".join(COLUMNS)]
    for r in rows:
        cells = []
        for c in COLUMNS:
            v = r[c]
            if isinstance(v, list):
                v = " | ".join(v)
            elif c in LENGTH:
                assert len(v) <= LENGTH[c], (r["Name"], c, v)
            assert "\t" not in v and "\n" not in v
            cells.append(v)
        lines.append("\t".join(cells))
    out = args.output
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print(f"{out}: {len(rows)} devices in {len(families)} families", file=sys.stderr)


if __name__ == "__main__":
    main()
