"""Writes the eight screen files (res/*.csb) for the 1280 x 720 design.

Scaling: every top-level group of a screen carries the empty custom property (one uniform factor,
min(visible width / 1280, 1)) and is placed by percent position, so it shrinks on 4:3 and keeps its
size on 2:1; full-screen backgrounds carry "scale" or are sized by the layout; everything inside a
group carries "keep", which leaves it at the editor's scale so factors never multiply.
"""
import json
import re

from common import TEXT_DARK, out_path

DESIGN_W, DESIGN_H = 1280, 720
BOLD = "res/Font/Roboto-Bold.ttf"
WHITE = [255, 255, 255]
BROWN = [107, 62, 30]
KEEP = "keep"


def node(kind, name="", children=None, **props):
    n = {"type": kind}
    if name:
        n["name"] = name
    n.update(props)
    n.setdefault("customProperty", KEEP)
    if children:
        n["children"] = children
    return n


def at(x, y):
    """Percent position of a design point (top-level groups)."""
    return {"percentPosition": [round(x / DESIGN_W, 5), round(y / DESIGN_H, 5)]}


def group(kind, name, x, y, children=None, **props):
    return node(kind, name, children, layout=at(x, y), customProperty="", **props)


def label(name, txt, x, y, w, h, size=26, color=TEXT_DARK, bold=False, outline=None, **props):
    n = node("text", name, text=txt, position=[x, y], size=[w, h], fontSize=size,
             textColor=list(color), **props)
    if bold:
        n["font"] = BOLD
    if outline:
        n["outline"] = outline
    return n


def button(name, tag, image, x, y, children=None, title=None, **props):
    n = node("button", name, children, tag=tag, normal=image, position=[x, y], **props)
    if title:
        n.update(text=title, font=BOLD, fontSize=30, textColor=WHITE)
    return n


def screen(rel, children):
    doc = {"format": "quorvel-screen", "version": 1, "designSize": [DESIGN_W, DESIGN_H],
           "root": {"type": "node", "name": "root", "size": [DESIGN_W, DESIGN_H], "children": children}}
    body = json.dumps(doc, ensure_ascii=False, indent=1)
    # Number pairs and quadruples on one line keep the files readable.
    body = re.sub(r"\[\s*(-?[\d.]+(?:,\s*-?[\d.]+)*)\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", body)
    with open(out_path(rel), "w", encoding="utf-8", newline="\n") as f:
        f.write(body + "\n")


def logo():
    screen("res/GUILogo.csb", [
        node("panel", "bgLogo", size=[DESIGN_W, DESIGN_H], backgroundColor=[255, 248, 232, 255],
             layout={"percentSize": [1, 1]}),
    ])


def loading():
    screen("res/GUILoading.csb", [
        node("image", "imgBG", image="res/GUILoading/loading.jpg", layout=at(640, 360)),
        group("image", "imgBar", 640, 120, image="res/GUILoading/bgBar.png", children=[
            node("loadingbar", "loadingBar", image="res/GUILoading/progressBar.png",
                 position=[340, 23], percent=0, children=[
                     node("particle", "particle", image="res/Common/spark.png", position=[0, 12]),
                 ]),
        ]),
        group("text", "txtLoading", 640, 72, text="Loading...", font=BOLD, fontSize=26,
              size=[300, 40], textColor=WHITE, outline=BROWN + [3]),
    ])


MODE_Y = 330
HUD_Y = 684


def game():
    hud = [
        group("button", "btnPause", 56, HUD_Y, tag=1, normal="res/Game/btnPause.png"),
        group("image", "imgLevel", 236, HUD_Y, image="res/Game/2_0003_Layer-6-copy-8.png", children=[
            label("txtLevel", "Level: 1", 118, 29, 144, 40, size=24, color=WHITE, bold=True,
                  outline=BROWN + [2]),
        ]),
        group("image", "imgScore", 484, HUD_Y, image="res/Game/2_0000_Rounded-Rectangle-2.png", children=[
            label("txtScore", "0", 132, 29, 176, 40, size=26, color=[255, 230, 120], bold=True,
                  outline=BROWN + [2]),
        ]),
        group("image", "imgLoadingBar", 826, HUD_Y, image="res/Game/2_0001_Layer-2.png", children=[
            node("loadingbar", "loadingBar", image="res/Game/2_0002_Layer-21-copy-2.png",
                 position=[232, 22], percent=100),
            node("particle", "particle", image="res/Common/spark.png", position=[419, 22]),
        ]),
        group("button", "btnHint", 1104, HUD_Y, tag=6, normal="res/Game/btnHint.png", children=[
            node("image", "bgTime", image="res/Game/time.png", position=[38, 39], visible=False),
        ]),
        group("button", "btnSetting", 1218, HUD_Y, tag=2, normal="res/Game/btnSetting.png", children=[
            node("image", "gear", image="res/Game/Gear.png", position=[34, 35]),
        ]),
        group("node", "imgSetting", 1218, 460, size=[104, 362], anchor=[0.5, 0.5], visible=False),
    ]
    menu = [
        group("button", "btnClassic", 330, MODE_Y, tag=3, normal="res/Game/btnClassic.png"),
        group("button", "btnLevel", 640, MODE_Y, tag=4, normal="res/Game/btnLevel.png"),
        group("button", "btnTop", 950, MODE_Y, tag=5, normal="res/Game/btnTop.png"),
    ]
    screen("res/GUIGame.csb", [
        node("image", "imgBG", image="res/Game/BG.png", size=[DESIGN_W, DESIGN_H],
             scale9=[8, 8, 8, 8], layout={"percentSize": [1, 1], "percentPosition": [0.5, 0.5]},
             children=menu + hud),
    ])


def setting():
    # The panel hangs at the origin of its layer, which the game screen places under its button.
    screen("res/GUISetting.csb", [
        node("image", "imgBG", image="res/Game/bgSetting.png", position=[0, 0], children=[
            button("btnMusicOn", 1, "res/Game/onMusic.png", 52, 312),
            button("btnMusicOff", 2, "res/Game/offMusic.png", 52, 312),
            button("btnSoundOn", 3, "res/Game/onSound.png", 52, 226),
            button("btnSoundOff", 4, "res/Game/offSound.png", 52, 226),
            # The player's language; the game writes its short name on it.
            button("btnLanguage", 5, "res/Game/btnLanguage.png", 52, 140),
            # The tile set; the game shows a picture of the set in use on it.
            button("btnTiles", 6, "res/Game/btnTiles.png", 52, 54),
        ]),
    ])


PANEL = "res/Game/4_0000_Group-5.png"
RIBBON = "res/Game/4_0003_THANG.png"
SMALL_BUTTON = "res/Game/4_0005_Layer-7.png"


def small_button(name, tag, icon, x, y):
    return button(name, tag, SMALL_BUTTON, x, y, children=[
        node("image", "icon", image=icon, position=[48, 50]),
    ])


def pause():
    items = [
        ("btnNotice", 2, "res/Game/4_0007_Group-4-copy-2.png", "Notice"),
        ("btnMoreGames", 3, "res/Game/4_0008_Group-4-copy.png", "More games"),
        ("btnMenu", 4, "res/Game/4_0009_Group-4.png", "Menu"),
        ("btnRate", 5, "res/Game/4_0010_Group-4.png", "Rate"),
    ]
    children = [
        node("image", "imgTitle", image=RIBBON, position=[300, 468], children=[
            label("txtTitle", "Paused", 220, 56, 300, 56, size=40, color=WHITE, bold=True,
                  outline=BROWN + [3]),
        ]),
        button("btnResume", 1, "res/Game/4_0011_Group-1-copy.png", 300, 290),
        label("txtResume", "Resume", 300, 192, 260, 40, size=30, bold=True),
        # The level again on its board (F5) and on a new deal (N), either side of Resume.
        small_button("btnNewBoard", 7, "res/Game/iconNewBoard.png", 110, 300),
        label("txtNewBoard", "New board (N)", 110, 236, 170, 30, size=19, bold=True),
        small_button("btnRestart", 6, "res/Game/iconRestart.png", 490, 300),
        label("txtRestart", "Restart (F5)", 490, 236, 170, 30, size=19, bold=True),
    ]
    for i, (name, tag, icon, caption) in enumerate(items):
        x = 120 + i * 120
        children.append(small_button(name, tag, icon, x, 112))
        children.append(label("txt" + name[3:], caption, x, 46, 116, 30, size=19, bold=True))
    screen("res/GUIPause.csb", [group("image", "imgBG", 640, 360, image=PANEL, children=children)])


def result():
    def row(name, value_name, caption, y, color=TEXT_DARK):
        return label(name, caption, 30, y, 220, 40, size=26, anchor=[0, 0.5], hAlign="left", children=[
            label(value_name, "0", 365, 20, 150, 40, size=30, color=color, bold=True,
                  anchor=[1, 0.5], hAlign="right"),
        ])
    # The panel is taller than its picture, so the buttons stand inside its bottom frame.
    w, h = 600, 540
    children = [
        node("image", "imgRibbon", image=RIBBON, position=[300, h - 12], children=[
            label("txtLevel", "LEVEL", 178, 56, 160, 56, size=38, color=WHITE, bold=True,
                  outline=BROWN + [3], hAlign="right", children=[
                      label("level", "1", 172, 28, 110, 56, size=38, color=[255, 236, 120], bold=True,
                            outline=BROWN + [3], anchor=[0, 0.5], hAlign="left"),
                  ]),
        ]),
        node("image", "imgBGWin", image="res/Game/4_0001_Hue_Saturation-1.png", position=[300, 362]),
        node("image", "imgBGLose", image="res/Game/4_0002_Group-4.png", position=[300, 362]),
        node("image", "imgResult", image="res/Game/4_0004_Layer-8-copy.png", position=[300, 212], children=[
            row("txtScore", "score", "Score", 121),
            row("txtBonus", "bonus", "Time bonus", 75),
            row("txtSum", "sum", "Total", 28, color=[230, 110, 20]),
        ]),
        small_button("btnMenu", 1, "res/Game/4_0009_Group-4.png", 170, 82),
        button("btnNext", 2, "res/Game/4_0012_CHOI-TIEP.png", 380, 84, title="Continue"),
    ]
    screen("res/GUIKetQua.csb", [group("image", "imgBG", 640, 350, image=PANEL, size=[w, h], scale9=[60, 60, 60, 60],
                                       children=children)])


def top():
    """The top list: the standings of each mode side by side; the texts are filled in by the game."""
    children = [
        node("image", "imgTitle", image=RIBBON, position=[300, 468], children=[
            label("txtTitle", "Top", 220, 56, 300, 56, size=40, color=WHITE, bold=True,
                  outline=BROWN + [3]),
        ]),
        button("btnClose", 1, "res/GUIDialog/btnClose.png", 566, 440),
        label("txtClassic", "Classic", 152, 380, 270, 40, size=28, bold=True),
        label("txtClassicBody", "", 152, 262, 270, 200, size=21, vAlign="top"),
        label("txtLevel", "Levels", 448, 380, 270, 40, size=28, bold=True),
        label("txtLevelBody", "", 448, 262, 270, 200, size=21, vAlign="top"),
        # The room under the two lists that the game fills with its panels.
        node("node", "nodPanels", position=[20, 28], size=[560, 120], anchor=[0, 0], customProperty=""),
    ]
    # Left of the middle: the game puts its score table beside it.
    screen("res/GUITop.csb", [group("image", "imgBG", 330, 360, image=PANEL, children=children)])


def how_to_play():
    """The how-to-play page: the rule beside a drawn example, the tools, the shifts with their icons
    and the keys. The game writes the texts and draws the example and the icons in the places here."""
    w, h = 1160, 660
    children = [
        node("image", "imgTitle", image=RIBBON, position=[w // 2, h - 30], children=[
            label("txtTitle", "How to play", 220, 56, 300, 56, size=40, color=WHITE, bold=True,
                  outline=BROWN + [3]),
        ]),
        button("btnClose", 1, "res/GUIDialog/btnClose.png", w - 44, h - 44),
        label("txtRule", "", 300, 522, 520, 96, size=21, vAlign="top", hAlign="left"),
        node("node", "nodExample", position=[300, 384], size=[520, 160], anchor=[0.5, 0.5]),
        label("txtTools", "", 300, 192, 520, 170, size=20, vAlign="top", hAlign="left"),
        label("txtShifts", "", 860, 548, 520, 56, size=21, vAlign="top", hAlign="left"),
        node("node", "nodShifts", position=[860, 330], size=[520, 300], anchor=[0.5, 0.5]),
        label("txtKeys", "", w // 2, 64, w - 100, 56, size=18),
    ]
    screen("res/GUIHowToPlay.csb", [group("image", "imgBG", 640, 360, image=PANEL, size=[w, h],
                                         scale9=[60, 60, 60, 60], children=children)])


def dialog():
    children = [
        label("txtTitle", "Notice", 320, 352, 420, 56, size=38, color=WHITE, bold=True,
              outline=BROWN + [3]),
        button("btnClose", 1, "res/GUIDialog/btnClose.png", 602, 362),
        node("image", "bgText", image="res/GUIDialog/bgText.png", position=[320, 204], children=[
            label("txtMsg", "", 280, 90, 520, 160, size=28),
        ]),
        button("btnCancel", 3, "res/GUIDialog/btnCancel.png", 186, 64, title="Cancel"),
        button("btnOK", 2, "res/GUIDialog/btnOK.png", 454, 64, title="OK"),
    ]
    screen("res/GUIDialog.csb", [group("image", "imgBG", 640, 360, image="res/GUIDialog/imgBG.png",
                                       children=children)])


def main():
    logo()
    loading()
    game()
    setting()
    pause()
    result()
    top()
    how_to_play()
    dialog()


if __name__ == "__main__":
    main()
