#!/usr/bin/env python3
"""Regenerates quillvane-presets.json beside this script.

HandBrakeCLI exports one of its own presets under a new name; the eleven
classic profile presets are made from that export by setting their size
limit, H.264 profile and level, and a few filters. The command line of each
job still sets the bitrate, the audio and the container.

The device profiles use HandBrakeCLI's own presets, exported as they are
under the name "Quillvane " + theirs, with two changes: the foreign-audio
subtitle search is off (which subtitles a job gets, and whether any is burned
in, is the program's decision; the encoder's presets would burn forced
subtitles in whatever the command line says), and loose anamorphic replaces
the automatic one, which stores a portrait phone clip squeezed into a square
with pixels that are not square.

Needs HandBrakeCLI and ffmpeg on PATH.
"""

import copy
import json
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TARGET = os.path.join(HERE, "quillvane-presets.json")

# name, max width, max height (0: the source's size), H.264 profile, level
PROFILES = [
    ("Normal", 0, 0, "main", "4.0"),
    ("High Profile", 0, 0, "high", "4.1"),
    ("iPod", 320, 240, "baseline", "3.0"),
    ("iPhone & iPod Touch", 960, 640, "main", "3.1"),
    ("iPhone 4", 960, 640, "main", "3.1"),
    ("iPad", 1280, 720, "main", "3.1"),
    ("Android Mid", 480, 270, "main", "3.0"),
    ("Android High", 720, 576, "main", "3.1"),
    ("AppleTV", 960, 720, "main", "3.1"),
    ("AppleTV 2", 1280, 720, "main", "3.1"),
    ("AppleTV 3", 1920, 1080, "high", "4.0"),
]

# The encoder's presets the device profiles use, in the profile box's order.
BUILT_IN = [
    "Fast 1080p30",
    "HQ 1080p30 Surround",
    "Apple 1080p60 Surround",
    "Chromecast 1080p60 Surround",
    "Android 1080p30",
    "Amazon Fire 1080p30 Surround",
    "Roku 2160p60 4K HEVC Surround",
    "Playstation 1080p30 Surround",
    "Xbox 1080p30 Surround",
    "H.265 MKV 1080p30",
    "H.265 NVENC 1080p",
    "H.265 QSV 1080p",
    "H.265 VCN 1080p",
]
SHIPPED_PREFIX = "Quillvane "

# Presets that keep the source's frame rate; the device presets cap it at 30.
SOURCE_RATE = {"Normal", "High Profile"}


def export(work, preset, name):
    """HandBrakeCLI's preset under a new name. The export is written before
    the encode starts, so a hardware preset this machine cannot run exports
    too; the encode's own result does not matter."""
    clip = os.path.join(work, "clip.mkv")
    if not os.path.exists(clip):
        subprocess.run(["ffmpeg", "-y", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x90:rate=10:duration=1",
                        "-c:v", "libx264", "-preset", "ultrafast", clip], check=True)
    exported = os.path.join(work, "export.json")
    if os.path.exists(exported):
        os.remove(exported)
    subprocess.run(["HandBrakeCLI", "--preset", preset, "--preset-export", name,
                    "--preset-export-file", exported, "-i", clip, "-o", os.path.join(work, "out.mp4"),
                    "--stop-at", "duration:1"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(exported, encoding="utf-8") as f:
        return json.load(f)


def shipped_built_in(work, preset):
    p = export(work, preset, SHIPPED_PREFIX + preset)["PresetList"][0]
    p.update({
        "Type": 1,
        "Default": False,
        "SubtitleAddForeignAudioSearch": False,
        "SubtitleAddForeignAudioSubtitle": False,
        "PicturePAR": "loose",
        "PictureModulus": 2,
    })
    return p


def make_preset(base, name, width, height, profile, level):
    p = copy.deepcopy(base)
    p.update({
        "PresetName": name,
        "PresetDescription": "Quillvane profile %s: H.264 %s %s%s." % (
            name, profile, level, ", up to %dx%d" % (width, height) if width else ""),
        "Type": 1,
        "Default": False,
        "FileFormat": "av_mp4",
        "Mp4iPodCompatible": name == "iPod",
        "PictureWidth": width,
        "PictureHeight": height,
        "PictureUseMaximumSize": True,
        "PictureAllowUpscaling": False,
        "PicturePAR": "loose",
        "PictureModulus": 2,
        "PictureDeinterlaceFilter": "decomb" if name == "High Profile" else "off",
        "PictureDetelecine": "off",
        "VideoEncoder": "x264",
        "VideoPreset": "medium",
        "VideoProfile": profile,
        "VideoLevel": level,
        "VideoQualityType": 2,
        "VideoQualitySlider": 20.0,
        "VideoTwoPass": False,
        "VideoTurboTwoPass": False,
        "VideoFramerate": "auto" if name in SOURCE_RATE else "30",
        "VideoFramerateMode": "vfr" if name in SOURCE_RATE else "pfr",
        "SubtitleAddForeignAudioSearch": False,
    })
    return p


def main():
    with tempfile.TemporaryDirectory() as work:
        exported = export(work, "Fast 1080p30", "Base")
        base = exported["PresetList"][0]
        exported["PresetList"] = [make_preset(base, *row) for row in PROFILES]
        exported["PresetList"] += [shipped_built_in(work, preset) for preset in BUILT_IN]
    with open(TARGET, "w", encoding="utf-8") as f:
        json.dump(exported, f, indent=4, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
