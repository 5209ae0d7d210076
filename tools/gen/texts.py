"""Writes the fonts, the grey shader pair and the two localisation files."""
import shutil

from common import LIBERATION_SANS, ROBOTO, ROBOTO_BOLD, out_path

# A section's heading in the files: SECTION in the key's place, then its Vietnamese and English words.
SECTION = None

# key, Vietnamese, English
STRINGS = [
    ("TITLE", "Quorvel", "Quorvel"),
    ("LOADING", "Đang tải...", "Loading..."),
    ("CLASSIC", "Cổ điển", "Classic"),
    ("LEVEL_MODE", "Vượt màn", "Levels"),
    ("TOP", "Xếp hạng", "Top"),
    ("LEVEL", "Màn: ", "Level: "),
    ("SCORE", "Điểm", "Score"),
    ("BONUS", "Thưởng thời gian", "Time bonus"),
    ("SUM", "Tổng cộng", "Total"),
    ("TIME", "Thời gian", "Time"),
    ("HINT", "Gợi ý", "Hint"),
    ("SETTINGS", "Cài đặt", "Settings"),
    ("MUSIC", "Nhạc nền", "Music"),
    ("SOUND", "Âm thanh", "Sound"),
    ("PAUSE", "Tạm dừng", "Paused"),
    ("RESUME", "Chơi tiếp", "Resume"),
    ("CONTINUE", "Chơi tiếp", "Continue"),
    ("NOTICE", "Thông báo", "Notice"),
    ("MORE_GAMES", "Game khác", "More games"),
    ("MENU", "Về menu", "Menu"),
    ("RATE", "Đánh giá", "Rate"),
    ("OK", "Đồng ý", "OK"),
    ("CANCEL", "Hủy", "Cancel"),
    ("WIN", "Thắng rồi!", "You win!"),
    ("LOSE", "Hết giờ!", "Time's up!"),
    ("NEXT_LEVEL", "Màn sau", "Next level"),
    ("PLAY_AGAIN", "Chơi lại", "Play again"),
    ("COMING_SOON", "Sắp ra mắt", "Coming soon"),
    ("QUIT_APP", "Bạn có muốn thoát trò chơi không?", "Do you want to exit the game?"),
    ("QUIT_GAME", "Bạn có muốn bỏ ván đang chơi không?", "Do you want to quit the game?"),
    ("HINT_AD", "Khi dùng chức năng này, một quảng cáo sẽ xuất hiện. Bạn có đồng ý không?",
     "If you use this function, an advertisement will appear. Do you agree?"),
    ("BOARD_REFRESHED", "Hết nước đi, bàn đã được xáo lại!", "No moves left, the board was shuffled!"),
    ("HOW_TO_PLAY", "Chạm vào hai hình giống nhau\\nđược nối bằng đường gấp khúc tối đa hai lần rẽ.",
     "Tap two equal pictures\\nthat a line with at most two turns can join."),
    ("MODE_CLASSIC", "Chế độ cổ điển", "Classic mode"),
    ("MODE_LEVEL", "Chế độ vượt màn", "Level mode"),
    ("LEVEL_TITLE", "MÀN", "LEVEL"),
    ("HINTS_LEFT", "Gợi ý: ", "Hints: "),
    ("REDEALS_LEFT", "Xáo bàn: ", "Re-deals: "),
    ("KEYS_HELP", "P, Space: tạm dừng · H: gợi ý · F11: toàn màn hình · Esc: quay lại · chuột phải: bỏ chọn",
     "P, Space: pause · H: hint · F11: full screen · Esc: back · right click: cancel a choice"),
    ("TOP_TITLE", "Xếp hạng", "Top"),
    ("GAMES_PLAYED", "Số ván đã chơi: ", "Games played: "),
    ("CURRENT_LEVEL", "Màn hiện tại: ", "Current level: "),
    ("BEST_SCORE", "Điểm cao nhất: ", "Best score: "),
    ("SCORE_ALL_TIME", "Mọi lúc: ", "All time: "),
    ("SCORE_WEEK", "Tuần này: ", "This week: "),
    ("SCORE_TODAY", "Hôm nay: ", "Today: "),
    ("LEADERBOARD", "Bảng xếp hạng", "Leaderboard"),
    ("NOT_PLAYED", "Chưa chơi", "Not played yet"),
    ("NO_SCORE_YET", "chưa có điểm", "no score yet"),
    # Shuffle, undo, relaxed play and statistics.
    ("SHUFFLE", "Xáo bàn", "Shuffle"),
    ("UNDO", "Đi lại", "Undo"),
    ("NO_SHUFFLE_LEFT", "Hết lượt xáo bàn!", "No re-deals left!"),
    ("RELAXED_ON", "Thư giãn: bật", "Relaxed: on"),
    ("RELAXED_OFF", "Thư giãn: tắt", "Relaxed: off"),
    ("STATS_TITLE", "Thống kê", "Statistics"),
    ("STATS_TIMED", "Tính giờ", "Timed"),
    ("STATS_RELAXED", "Thư giãn", "Relaxed"),
    ("STATS_PLAYED", "Đã chơi", "Played"),
    ("STATS_WON", "Thắng", "Won"),
    ("STATS_STREAK", "Chuỗi thắng", "Streak"),
    ("STATS_BEST_STREAK", "Chuỗi dài nhất", "Best streak"),
    ("STATS_BEST_SCORE", "Điểm cao nhất", "Best score"),
    ("STATS_FASTEST", "Nhanh nhất, màn", "Fastest, level"),
    ("STATS_HINTS", "Gợi ý đã dùng", "Hints used"),
    ("STATS_SHUFFLES", "Lượt xáo đã dùng", "Shuffles used"),
    (SECTION, "Chơi dễ theo dõi: phản hồi, đồng hồ, hướng dồn của màn, các bảng.",
     "Play at a glance: feedback, the clock, the level's shift, the panels."),
    ("SOLVABLE_ONLY_ON", "Chỉ chia bàn giải được: bật", "Solvable deals only: on"),
    ("SOLVABLE_ONLY_OFF", "Chỉ chia bàn giải được: tắt", "Solvable deals only: off"),
    ("PAGE_OPENING", "Đang mở trang trong trình duyệt web", "Opening the page in your web browser"),
    ("PAGE_NO_OPENER", "Không có trình duyệt web nào để mở trang",
     "No web browser is set up to open the page"),
    ("NEXT_HINT_IN", "Gợi ý tiếp theo sau %d giây", "Next hint in %d s"),
    ("TIME_PLAYED", "Đã chơi", "Played"),
    ("BANNER_LEVEL", "Màn", "Level"),
    ("SHIFT_0", "các hình đứng yên", "pieces stay in place"),
    ("SHIFT_1", "các hình rơi xuống", "pieces fall down"),
    ("SHIFT_2", "các hình dồn lên trên", "pieces rise up"),
    ("SHIFT_3", "các hình trượt sang phải", "pieces slide right"),
    ("SHIFT_4", "các hình trượt sang trái", "pieces slide left"),
    ("SHIFT_5", "các hình dạt ra hai bên trái phải", "pieces spread out to the left and right"),
    ("SHIFT_6", "các hình dạt ra phía trên và phía dưới", "pieces spread out up and down"),
    ("SHIFT_7", "các hình dạt ra hai bên trái phải, như ở màn 6", "pieces spread out to the left and right, as on level 6"),
    ("SHIFT_8", "các hình dạt ra phía trên và phía dưới, như ở màn 7", "pieces spread out up and down, as on level 7"),
    ("SHIFT_9", "các hình trượt chéo xuống bên trái", "pieces slide down to the left"),
    ("SHIFT_10", "các hình trượt chéo xuống bên phải", "pieces slide down to the right"),
    ("SHIFT_11", "các hình trượt chéo lên bên trái", "pieces slide up to the left"),
    ("SHIFT_12", "các hình trượt chéo lên bên phải", "pieces slide up to the right"),
    (SECTION, "Options: restarting and resuming a level, the language, how to play.",
     "Options: restarting and resuming a level, the language, how to play."),
    ("RESTART", "Chơi lại màn (F5)", "Restart (F5)"),
    ("NEW_BOARD", "Bàn mới (N)", "New board (N)"),
    ("RESUMED", "Ván chơi dở đã được mở lại.", "Your game is back where you left it."),
    ("LANGUAGE_SHORT", "VI", "EN"),
    ("LANGUAGE_NAME", "Tiếng Việt", "English"),
    ("HOWTO_TITLE", "Cách chơi", "How to play"),
    ("HOWTO_RULE", "Chọn hai hình giống nhau. Chúng biến mất khi một đường gấp khúc tối đa hai lần, chỉ đi qua ô trống, nối được chúng. Đường có thể chạy vòng ngoài bàn.",
     "Choose two equal pictures. They vanish when a line with at most two turns, through empty cells only, joins them. The line may run round the outside of the board."),
    ("HOWTO_TOOLS", "Gợi ý: chơi hộ một cặp, rồi nghỉ 30 giây.\\nXáo: chia lại các hình, tốn một lượt xáo.\\nHoàn tác: lấy lại nước vừa đi.\\nBàn hết nước đi được chia lại miễn phí.",
     "Hint: plays a pair for you, then rests for 30 seconds.\\nShuffle: deals the pieces again and spends a re-deal.\\nUndo: takes back the last match.\\nA board with no pair left is dealt again for free."),
    ("HOWTO_SHIFTS", "Sau mỗi cặp, các hình còn lại dịch chuyển theo màn (13 kiểu, lặp lại):",
     "After every pair the pieces left shift as the level says (13 kinds, in turn):"),
    ("HOWTO_KEYS", "P, Space: tạm dừng · H: gợi ý · S: xáo · U, Ctrl+Z: hoàn tác · F5: chơi lại màn · N: bàn mới · mũi tên, Enter: chọn · Esc: quay lại · F11: toàn màn hình",
     "P, Space: pause · H: hint · S: shuffle · U, Ctrl+Z: undo · F5: restart · N: new board · arrows, Enter: choose · Esc: back · F11: full screen"),
    ("HOW_TO_PLAY_BUTTON", "Cách chơi", "How to play"),
    ("SAVE_FAILED_DISK_FULL", "Không thể lưu tiến trình: ổ đĩa đã đầy.",
     "Your progress cannot be saved: the disk is full."),
    ("SAVE_FAILED_LINK", "Không thể lưu tiến trình: tệp lưu là một liên kết.",
     "Your progress cannot be saved: its file is a link."),
    ("SAVE_FAILED_PERMISSION", "Không thể lưu tiến trình: không có quyền ghi tệp.",
     "Your progress cannot be saved: there is no permission to write it."),
    ("SAVE_FAILED", "Không thể lưu tiến trình.", "Your progress cannot be saved."),
    ("HINT_SHOWS_ON", "Gợi ý chỉ đánh dấu cặp: bật", "Hint shows the pair: on"),
    ("HINT_SHOWS_OFF", "Gợi ý chỉ đánh dấu cặp: tắt", "Hint shows the pair: off"),
    ("BOARD_SMALL", "Bàn: nhỏ", "Board: small"),
    ("BOARD_MEDIUM", "Bàn: vừa", "Board: medium"),
    ("BOARD_LARGE", "Bàn: lớn", "Board: large"),
    (SECTION, "Bảng điểm: mười kết quả cao nhất của mỗi chế độ và cỡ bàn.",
     "The score table: the ten best results of each mode and board size."),
    ("SCORES_TITLE", "Bảng điểm", "Score table"),
    ("SCORES_NAME", "Tên", "Name"),
    ("SCORES_LEVEL", "Màn", "Level"),
    ("SCORES_SCORE", "Điểm", "Score"),
    ("SCORES_DATE", "Ngày", "Date"),
    ("SCORES_EMPTY", "Chưa có kết quả nào", "No results yet"),
    ("SCORES_CLASSIC_SMALL", "Cổ điển · bàn nhỏ", "Classic · small"),
    ("SCORES_CLASSIC_MEDIUM", "Cổ điển · bàn vừa", "Classic · medium"),
    ("SCORES_CLASSIC_LARGE", "Cổ điển · bàn lớn", "Classic · large"),
    ("SCORES_LEVEL_MODE", "Vượt màn", "Level mode"),
    ("CLEAR_SCORES", "Xóa bảng điểm", "Clear scores"),
    ("CLEAR_SCORES_ASK", "Xóa mọi kết quả trong bảng điểm?", "Clear every result in the score table?"),
    ("PLAYER_NAME_ASK", "Kết quả của bạn đã vào bảng điểm! Tên của bạn:", "Your result made the score table! Your name:"),
    ("PLAYER_NAME_CHANGE", "Tên trong bảng điểm:", "Your name in the score table:"),
    ("PLAYER_NAME_BUTTON", "Tên", "Name"),
    (SECTION, "Settings panel: the label under each row's button.",
     "Settings panel: the label under each row's button."),
    ("SETTING_MUSIC", "Nhạc", "Music"),
    ("SETTING_SOUND", "Âm thanh", "Sound"),
    ("SETTING_LANGUAGE", "Ngôn ngữ", "Language"),
    ("SETTING_PICTURES", "Bộ hình", "Pictures"),
]

HEADER = "/* Quorvel texts (%s). Every key carries its language prefix. */\n"


def localisation(path, prefix, column, language):
    lines = [HEADER % language]
    for entry in STRINGS:
        value = entry[column]
        if entry[0] is SECTION:
            lines.append("/* %s */\n" % value)
            continue
        assert "//" not in value and "/*" not in value and "*/" not in value and '"' not in value
        lines.append('"%s%s" = "%s";\n' % (prefix, entry[0], value))
    with open(out_path(path), "w", encoding="utf-8", newline="\n") as f:
        f.writelines(lines)


VERTEX = """attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;

uniform mat4 u_MVPMatrix;

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
"""

FRAGMENT = """#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D u_texture;

void main()
{
    vec4 c = texture2D(u_texture, v_texCoord) * v_fragmentColor;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
"""


LICENSES = {
    "licenses/fonts-roboto.copyright": "/usr/share/doc/fonts-roboto-unhinted/copyright",
    "licenses/fonts-liberation2.copyright": "/usr/share/doc/fonts-liberation2/copyright",
    "licenses/fonts-noto-color-emoji.copyright": "/usr/share/doc/fonts-noto-color-emoji/copyright",
    "licenses/Apache-2.0.txt": "/usr/share/common-licenses/Apache-2.0",
}


def main():
    for rel, src in LICENSES.items():
        shutil.copyfile(src, out_path(rel))
    shutil.copyfile(ROBOTO, out_path("res/Font/Roboto-Regular.ttf"))
    shutil.copyfile(ROBOTO_BOLD, out_path("res/Font/Roboto-Bold.ttf"))
    shutil.copyfile(LIBERATION_SANS, out_path("res/Font/LiberationSans-Regular.ttf"))
    for rel, body in (("shaders/shaderGray.vsh", VERTEX), ("shaders/shaderGray.fsh", FRAGMENT)):
        with open(out_path(rel), "w", newline="\n") as f:
            f.write(body)
    localisation("res/Localized_vi", "VI_", 1, "Tiếng Việt")
    localisation("res/Localized_en", "EN_", 2, "English")


if __name__ == "__main__":
    main()
