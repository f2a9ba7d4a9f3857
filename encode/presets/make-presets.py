#!/usr/bin/env python3
"""Regenerates quillvane-presets.json beside this script.

HandBrakeCLI exports one of its own presets under a new name; the eleven
profile presets are made from that export by setting their size limit, H.264
profile and level, and a few filters. The command line of each job still
sets the bitrate, the audio and the container.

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

# Presets that keep the source's frame rate; the device presets cap it at 30.
SOURCE_RATE = {"Normal", "High Profile"}


def export_base(work):
    clip = os.path.join(work, "clip.mkv")
    subprocess.run(["ffmpeg", "-y", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=160x90:rate=10:duration=1",
                    "-c:v", "libx264", "-preset", "ultrafast", clip], check=True)
    exported = os.path.join(work, "base.json")
    subprocess.run(["HandBrakeCLI", "--preset", "Fast 1080p30", "--preset-export", "Base",
                    "--preset-export-file", exported, "-i", clip, "-o", os.path.join(work, "out.mp4"),
                    "--stop-at", "duration:1"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(exported, encoding="utf-8") as f:
        return json.load(f)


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
        exported = export_base(work)
    base = exported["PresetList"][0]
    exported["PresetList"] = [make_preset(base, *row) for row in PROFILES]
    with open(TARGET, "w", encoding="utf-8") as f:
        json.dump(exported, f, indent=4, sort_keys=True)
        f.write("\n")


if __name__ == "__main__":
    main()
