"""第二章's scripts, each written once here with its lines in both languages.

A script is a list of entries:
- a string: a command line, written as it stands;
- line(key, zh, en): a line shown in the dialogue box ("-key" in the script, the text in the language files);
- words(key, zh, en): text only the language files hold (a choice's question and answers).
write_all() writes assets/story/ch2/NAME.txt and story/lang-file/ZH|EN/ch2/NAME-lang.txt for each.
"""
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
STORY = os.path.join(ROOT, "assets", "story")

FACES = {"lin": ("左", "lin-an"), "zhou": ("右", "zhou-heng")}


def line(key, zh, en):
    return ("line", key, zh, en)


def words(key, zh, en):
    return ("words", key, zh, en)


def face(who, mood=None):
    side, sheet = FACES[who]
    return "［立繪［%s［%s" % (side, "sprites/faces/%s.sheet.json#face-%s" % (sheet, mood) if mood else "")


def faces_off():
    return [face("lin"), face("zhou")]


def if_switch(name, on=True):
    return "［如果［開關［%s［%s：" % (name, "開啟" if on else "關閉")


def if_two_players(yes=True):
    return "［如果［數值［GameManager.mode［等於［1" + ("" if yes else "［不成立：")


END_IF = "［如果結束"


def header(name, summary):
    return ["＃ 第二章：%s台詞在語言檔 ch2/%s-lang。" % (summary, name),
            "［根據語系讀取語言檔［ch2/%s-lang" % name, "［允許使用ESC選單", "［還原"]


KITCHENS = header("kitchens", "廚房。從護理站的後梯下來；排水孔底下有東西。") + [
    line("k-01", "她從護理站的後梯下來。樓梯的盡頭是廚房。", "She comes down the back stairs from the nurses' station. At the bottom are the kitchens."),
    line("k-02", "小灰停在最上面一階，不肯下來。", "Xiao Hui stops on the top step and will not come down."),
    line("k-02b", "她叫了兩聲。牠的尾巴垂著，一動也不動。", "She calls it twice. Its tail hangs down and does not move."),
    face("lin", "calm"),
    line("k-03", "林安：小灰？", "Lin An: Xiao Hui?"),
    face("lin"),
    line("k-04", "牠只是看著她，耳朵往後貼。", "It only looks at her, ears flat."),
    line("k-05", "爐子是冷的。鍋子一排掛在架上，動也不動。", "The range is cold. The pans hang in a row on their rail, quite still."),
    line("k-06", "水龍頭在滴水。一滴。很久。又一滴。", "The tap drips. One drop. A long wait. Another."),
    line("k-06b", "料理台上擺著一排搪瓷杯，杯底結著褐色的圈。", "A row of enamel mugs stands on the counter, brown rings dried in the bottoms."),
    line("k-06c", "其中一個杯子是新的。杯緣還有一點口紅印。", "One of them is new. There is a little lipstick on its rim."),
    face("lin", "calm"),
    line("k-06d", "林安：有人在這裡喝過茶。不久以前。", "Lin An: Someone drank tea here. Not long ago."),
    face("lin"),
    line("k-07", "地上的排水孔裡，有東西在刮。", "Something is scratching inside the floor drain."),
    line("k-08", "很多隻爪子。很多。", "Many claws. A great many."),
    line("k-08b", "刮聲停了。整個廚房靜得只剩下滴水。", "The scratching stops. The whole kitchen is silent but for the tap."),
    line("k-08c", "然後，鐵蓋底下，有什麼東西頂了一下。", "Then something pushes up against the grate from below."),
    face("lin", "afraid"),
    line("k-09", "林安：……不要。", "Lin An: ...No."),
    face("lin"),
    line("k-10", "鐵蓋在跳。", "The grate is jumping."),
    line("k-11", "跑。往右跑，別停下來。", "Run. Run right, and do not stop."),
    "［即時開啟［鼠王",
]

STAIRS = header("stairs", "往鍋爐房的樓梯。鼠群停在門口。") + [
    line("s-01", "樓梯往下，熱氣迎面撲上來。", "The stairs go down. Warm air comes up to meet her."),
    line("s-02", "身後的吱吱聲停在門口，不再往前。", "Behind her the squealing stops at the doorway and comes no further."),
    line("s-03", "牠們不下來。這裡太熱，太亮。", "They will not come down. It is too warm here, too bright."),
    line("s-03b", "樓梯口的燈管閃了一下，又亮了。", "The tube light at the top of the stairs flickers, then holds."),
    line("s-03c", "黑暗裡，幾百雙紅眼睛看著她，一雙一雙退回去。", "In the dark, hundreds of red eyes watch her, and pair by pair draw back."),
    face("lin", "afraid"),
    line("s-04", "林安：……呼。", "Lin An: ...Hah."),
    face("lin"),
    line("s-05", "她的手還在抖。她把手塞進口袋裡。", "Her hands are still shaking. She pushes them into her pockets."),
    face("lin", "resolved"),
    line("s-06", "林安：林澈，你也走過這裡嗎？", "Lin An: Lin Che, did you come this way too?"),
    face("lin"),
    line("s-06b", "樓梯底下傳來機器的聲音，很低，很穩，像一顆大心臟。", "From the foot of the stairs comes the sound of machinery, low and steady, like a great heart."),
    face("lin"),
    "［開啟［第二章-逃過鼠王",
    "［變黑",
    "［進入場景［ch2-boiler-works",
]

WORKS = header("works", "鍋爐房上面的走廊。沒有電。") + [
    line("w-01", "鍋爐房上面的走廊，一片漆黑。", "The corridor over the boiler room is pitch dark."),
    line("w-02", "地板底下傳來很低的嗡嗡聲，像什麼東西在睡覺。", "A low hum comes up through the floor, like something asleep."),
    line("w-02b", "空氣又熱又潮。牆紙一片一片地捲起來。", "The air is hot and wet. The wallpaper curls away in strips."),
    line("w-02c", "遠處有水管在敲，一下，兩下，像有人在敲門。", "Far off a pipe knocks, once, twice, like someone at a door."),
    face("lin", "resolved"),
    line("w-03", "林安：要先有光。", "Lin An: Light first."),
    face("lin"),
    line("w-04", "西邊的牆上，好像掛著一個配電箱。", "On the west wall there seems to be a fuse box."),
]

POWER = header("power", "配電箱合上之後：成功就把走廊的燈送回來。") + [
    "［如果［接電路小遊戲［成功",
    "［開啟［走廊-有電",
    "［即時關閉［走廊-暗",
    "［即時開啟［走廊-燈",
    "［即時關閉［配電箱-提示",
    "［即時開啟［牆上的字",
    line("p-01", "燈一盞一盞亮了起來，綠得發白。", "The lights come on one by one, a green so pale it is almost white."),
    line("p-02", "走廊東邊，是鍋爐房的鐵門。", "At the east end of the corridor is the boiler room's iron door."),
    line("p-02b", "地板上有一串腳印，沾著煤灰，往鐵門去。", "A line of footprints crosses the floor, black with coal dust, towards the iron door."),
    END_IF,
    "［如果［接電路小遊戲［受傷中斷",
    line("p-03", "手一抖，一串火花從箱子裡跳出來。", "Her hand jerks. A spray of sparks jumps out of the box."),
    END_IF,
    "［如果［接電路小遊戲［玩家中斷",
    line("p-04", "林安把配電箱的門掩上。還是一片黑。", "Lin An pushes the box shut. Still dark."),
    END_IF,
]

NOTE = header("note", "有電之後，走廊牆上的字。林澈寫的。") + [
    line("n-01", "燈光底下，牆上有字。用鉛筆寫的，很小。", "Under the light there is writing on the wall. Pencil, very small."),
    face("lin", "afraid"),
    line("n-02", "林安：……這是澈的字。", "Lin An: ...This is Che's handwriting."),
    face("lin"),
    line("n-03", "「第六天。湖在叫我。」", "\"Day six. The lake is calling me.\""),
    line("n-04", "「它叫得很輕，像媽以前叫我們起床。」", "\"It calls softly, the way Mum used to wake us.\""),
    line("n-05", "「姊，如果你來了，別下去。」", "\"Sis, if you come, don't go down.\""),
    line("n-05b", "最後一個字寫得很用力，鉛筆芯斷在了牆縫裡。", "The last word is pressed so hard the lead has snapped off in a crack in the wall."),
    face("lin", "resolved"),
    line("n-06", "林安：你明知道我會下去。", "Lin An: You knew I would go down."),
    face("lin"),
    "［開啟［第二章-看見澈的字",
]

DOOR = header("door", "鍋爐房的鐵門。要先有光，才看得見鎖。") + [
    if_switch("鍋爐房-門開了"),
    "［結束此腳本",
    END_IF,
    if_switch("走廊-有電", False),
    line("d-01", "太暗了，看不清門上的鎖。", "Too dark to make out the lock."),
    line("d-02", "走廊那頭的牆上，好像有個配電箱。", "There seems to be a fuse box on the wall down the corridor."),
    "［結束此腳本",
    END_IF,
    line("d-03", "鐵門上了鎖。鎖孔很舊，撬片應該進得去。", "The iron door is locked. The keyhole is old; a pick should get in."),
    "［即時開啟［鍋爐房門鎖",
    "［等待可結束物件［鍋爐房門鎖",
    "［即時關閉［鍋爐房門鎖",
    "［開啟［鍋爐房-門開了",
    "［即時關閉［鍋爐房門-牆",
    "［即時關閉［鍋爐房門-關",
    "［即時開啟［鍋爐房門-開",
    line("d-04", "鎖舌退了回去。門後是往下的梯子，熱氣一陣一陣往上湧。", "The bolt slides back. Behind the door a ladder goes down; heat rises in waves."),
    line("d-04b", "鍋爐房裡有光。暗紅色的，一明一暗，像在呼吸。", "There is light in the boiler room. Dull red, brightening and dimming, as if it breathes."),
]

BELOW = header("below", "鍋爐房底下。裂開的管子在噴氣；梯子上有人下來。") + [
    line("v-01", "梯子底下是鍋爐房。熱得像夏天。", "At the foot of the ladder is the boiler room. Hot as summer."),
    line("v-02", "鍋爐旁邊，一根裂開的管子在噴氣。", "Beside the boiler a split pipe is spitting steam."),
    line("v-03", "鍋爐在睡。它的肚子裡，有什麼在慢慢地翻身。", "The boiler sleeps. Something turns over, slowly, in its belly."),
    line("v-03b", "地上有一條舊毛毯，一個空飯盒，一本翻爛的電工手冊。", "On the floor: an old blanket, an empty lunch tin, an electrician's manual read to pieces."),
    face("lin", "calm"),
    line("v-03c", "林安：有人住在這裡。", "Lin An: Someone lives down here."),
    face("lin"),
    line("v-03d", "毛毯上有一張照片：一個男人抱著一隻灰色的小狗，站在結冰以前的湖邊。", "On the blanket lies a photograph: a man holding a small grey dog, on the shore before the lake froze."),
    face("lin"),
    line("v-04", "然後，梯子上有腳步聲。", "Then, footsteps on the ladder."),
    "［開啟［第二章-下到鍋爐房",
    "［變黑",
    "［進入場景［ch2-meeting",
]

MEETING = header("meeting", "鍋爐房。周衡從梯子上下來；他聽見了她，或者沒有。") + [
    line("m-01", "腳步聲很輕，一階一階地往下。", "The footsteps are light, one rung at a time."),
    "［設定NPC行走速度［周衡［1.4",
    "［設定NPC目標［周衡［櫃台前",
    "［等待NPC抵達［周衡",
    face("zhou", "afraid"),
    line("m-02", "周衡：別動。……你不是牠們。", "Zhou Heng: Don't move. ...You're not one of them."),
    face("lin", "afraid"),
    line("m-03", "林安：你是誰？", "Lin An: Who are you?"),
    face("zhou", "calm"),
    line("m-04", "周衡：周衡。我爸以前是這裡的管理員。", "Zhou Heng: Zhou Heng. My father was the caretaker here."),
    line("m-05", "周衡：這些管子，這座鍋爐，都是他在顧。", "Zhou Heng: These pipes, this boiler. He looked after all of it."),
    face("zhou", "afraid"),
    line("m-05b", "周衡：湖結冰以後，他每天晚上都來看鍋爐。他說，只要鍋爐不熄，湖就不會把這裡吞掉。", "Zhou Heng: After the lake froze he came to see to the boiler every night. He said as long as it stayed lit, the lake would not swallow this place."),
    face("lin", "afraid"),
    line("m-05c", "林安：吞掉？", "Lin An: Swallow it?"),
    face("zhou", "calm"),
    line("m-05d", "周衡：他是這麼說的。", "Zhou Heng: That's what he said."),
    face("lin", "calm"),
    line("m-06", "林安：你怎麼會在這裡？", "Lin An: Why are you here?"),
    line("m-07", "周衡：我在等他。三個禮拜了。", "Zhou Heng: I'm waiting for him. Three weeks now."),
    face("lin", "afraid"),
    line("m-07b", "林安：三個禮拜？在這下面？", "Lin An: Three weeks? Down here?"),
    face("zhou", "calm"),
    line("m-07c", "周衡：這裡暖。那東西不下來，老鼠也不下來。", "Zhou Heng: It's warm here. That thing doesn't come down. Nor do the rats."),
    line("m-07d", "周衡：我每天上去一次，找吃的。找他。", "Zhou Heng: I go up once a day. For food. For him."),
    if_switch("第一章-出聲呼喚"),
    face("zhou", "afraid"),
    line("m-08", "周衡：剛才樓上有人在喊。是你吧？", "Zhou Heng: Someone was calling out upstairs, a while ago. That was you."),
    line("m-09", "周衡：我聽見了。我沒敢應。", "Zhou Heng: I heard you. I didn't dare answer."),
    line("m-10", "周衡：那東西也聽見了。牠在走廊上走了很久。", "Zhou Heng: That thing heard you too. It walked the corridor a long time."),
    face("lin", "afraid"),
    line("m-11", "林安：我以為是我弟弟。", "Lin An: I thought it was my brother."),
    END_IF,
    if_switch("第一章-靜靜等待"),
    face("zhou", "calm"),
    line("m-12", "周衡：我在樓上躲了很久。一點聲音都沒有。", "Zhou Heng: I hid upstairs a long time. Not a sound."),
    line("m-13", "周衡：我還以為那一層只剩下我了。", "Zhou Heng: I thought I was the only one left on that floor."),
    line("m-14", "周衡：你很會安靜。這裡，安靜的人才活得下來。", "Zhou Heng: You know how to keep quiet. Here, the quiet ones live."),
    face("lin", "calm"),
    line("m-15", "林安：我聽見有東西在黑暗裡走。我就等。", "Lin An: I heard something walking in the dark. So I waited."),
    END_IF,
    face("zhou", "calm"),
    line("m-16", "小灰從他腳邊鑽出來，蹭了蹭她的手。", "Xiao Hui slips out from behind his legs and nudges her hand."),
    line("m-17", "周衡：牠在樓梯上發抖。我就把牠抱下來了。", "Zhou Heng: It was shaking on the stairs. So I carried it down."),
    face("lin", "calm"),
    line("m-18", "林安：牠叫小灰。牠在大門口等我。", "Lin An: Its name is Xiao Hui. It was waiting for me at the gate."),
    face("zhou", "calm"),
    line("m-19", "周衡：牠以前是我爸的狗。", "Zhou Heng: It used to be my father's dog."),
    line("m-19b", "周衡：他走的那天晚上，牠在大門口叫了一整夜。", "Zhou Heng: The night he went, it barked at the gate until morning."),
    line("m-19c", "周衡：後來就不叫了。只是等。", "Zhou Heng: Then it stopped barking. It just waited."),
    faces_off()[0],
    words("m-question", "要先說什麼？", "What do you say first?"),
    words("m-tell", "說出弟弟的事", "Tell him about your brother"),
    words("m-ask", "問他這裡出了什麼事", "Ask him what happened here"),
    "［選項［-m-question［-m-tell｜-m-ask",
    "［數值［第二章-相遇［設定［系統-選擇",
    "［如果［選擇［1",
    face("lin", "resolved"),
    line("m-20", "林安：我在找我弟弟。林澈。十九歲，上個禮拜進來的。", "Lin An: I'm looking for my brother. Lin Che. Nineteen. He came in last week."),
    face("zhou", "afraid"),
    line("m-21", "周衡：……個子不高，穿灰色外套？", "Zhou Heng: ...Not tall? A grey coat?"),
    face("lin", "afraid"),
    line("m-22", "林安：你見過他。", "Lin An: You've seen him."),
    line("m-23", "周衡：他問我往湖邊怎麼走。我叫他別去。", "Zhou Heng: He asked me the way down to the lake. I told him not to go."),
    line("m-24", "周衡：他說，湖底下有人在叫他。", "Zhou Heng: He said someone under the lake was calling him."),
    face("lin", "afraid"),
    line("m-24b", "林安：湖底下？", "Lin An: Under the lake?"),
    face("zhou", "afraid"),
    line("m-24c", "周衡：我以為他瘋了。後來，我也聽見了。", "Zhou Heng: I thought he'd gone mad. Then I heard it too."),
    "［開啟［第二章-說出林澈",
    END_IF,
    "［如果［選擇［2",
    face("lin", "calm"),
    line("m-25", "林安：這裡到底出了什麼事？", "Lin An: What happened here?"),
    face("zhou", "calm"),
    line("m-26", "周衡：湖結冰的那一夜，病人一個一個不見了。", "Zhou Heng: The night the lake froze, the patients went missing, one by one."),
    line("m-27", "周衡：我爸下去找他們。他沒有上來。", "Zhou Heng: My father went down to look for them. He didn't come back up."),
    line("m-28", "林安：下去？", "Lin An: Down?"),
    line("m-29", "周衡：鍋爐房後面有條舊地道，通到湖邊。以前是運冰用的。", "Zhou Heng: There's an old tunnel behind the boiler room, down to the shore. For hauling ice, once."),
    face("zhou", "afraid"),
    line("m-29b", "周衡：他說，冰底下有人在敲。", "Zhou Heng: He said someone was knocking under the ice."),
    face("lin", "afraid"),
    line("m-29c", "林安：你相信他？", "Lin An: Do you believe him?"),
    line("m-29d", "周衡：他是我爸。", "Zhou Heng: He's my father."),
    "［開啟［第二章-先問周衡",
    END_IF,
    face("zhou", "resolved"),
    line("m-30", "周衡：冰窖的門在上面走廊的東頭。", "Zhou Heng: The ice cellar door is at the east end of the corridor upstairs."),
    line("m-31", "周衡：鑰匙在我身上。到了門口，我給你。", "Zhou Heng: I have the key. I'll give it to you at the door."),
    line("m-32", "周衡：走廊上有一個木箱。別碰它。", "Zhou Heng: There's a crate in that corridor. Don't touch it."),
    face("lin", "calm"),
    line("m-33", "林安：一個木箱？", "Lin An: A crate?"),
    line("m-34", "周衡：它昨天不在那裡。", "Zhou Heng: It wasn't there yesterday."),
    if_two_players(),
    line("m-35", "周衡：你走上面的走廊。我在下面把蒸汽關小，再從梯子上去。", "Zhou Heng: You take the corridor upstairs. I'll turn the steam down here, then come up the ladder."),
    line("m-40", "周衡：我們在冰窖門口碰頭。", "Zhou Heng: We meet at the cellar door."),
    line("m-36", "林安：分頭？", "Lin An: Split up?"),
    line("m-37", "周衡：兩個人走在一起，腳步聲太大。", "Zhou Heng: Two people walking together make too much noise."),
    END_IF,
    if_two_players(False),
    line("m-38", "周衡：我的腳扭了，爬不上去。我在這裡顧著梯子。", "Zhou Heng: I've twisted my ankle. I can't climb. I'll keep the ladder."),
    line("m-39", "周衡：門開了就叫我。小聲一點。", "Zhou Heng: Call me when the door is open. Quietly."),
    END_IF,
    faces_off()[0], faces_off()[1],
    "［遊戲存檔並截圖",
    "［變黑",
    "［進入場景［ch2-boiler-room",
]

CRATE = header("crate", "走廊上的木箱。周衡說過它昨天不在。") + [
    line("x-01", "走廊中間，放著一個木箱。", "In the middle of the corridor stands a wooden crate."),
    line("x-02", "蓋子沒釘，邊上有一道縫。縫裡很黑。", "The lid is not nailed down. There is a gap along its edge. It is dark inside."),
    line("x-03", "它昨天不在那裡。", "It was not there yesterday."),
    line("x-03b", "箱子旁邊的地板上，有兩道新的刮痕，一直拖到牆邊。", "On the floor beside it, two fresh scratches run all the way to the wall."),
    face("lin", "afraid"),
    line("x-04", "林安：……只是一個箱子。", "Lin An: ...It's only a crate."),
    face("lin"),
    "［開啟［第二章-看見木箱",
]

REJOIN = header("rejoin", "走廊東頭，冰窖的門前。兩人會合。") + [
    if_two_players(),
    line("j-01", "周衡從梯子口爬上來，滿手鐵鏽。", "Zhou Heng climbs out of the hatch, his hands red with rust."),
    face("zhou", "calm"),
    line("j-02", "周衡：你來了。", "Zhou Heng: You made it."),
    face("lin", "afraid"),
    line("j-03", "林安：那個木箱……", "Lin An: That crate..."),
    line("j-04", "周衡：我說過，別碰它。", "Zhou Heng: I told you. Don't touch it."),
    END_IF,
    if_two_players(False),
    line("j-05", "她回頭看了一眼。木箱沒有再動。", "She looks back once. The crate does not move again."),
    line("j-06", "她朝梯子底下小聲喊：「周衡。」", "She calls softly down the ladder: \"Zhou Heng.\""),
    line("j-07", "他一拐一拐地爬上來，臉色發白。", "He climbs up, limping, his face white."),
    END_IF,
    faces_off()[0], faces_off()[1],
    line("j-11", "他把一把生鏽的鑰匙放進她手心。", "He puts a rusted key in her palm."),
    "［獲得物品［玩家0［cellar-key",
    line("j-08", "鑰匙插進鎖孔，很難轉。", "The key goes into the lock and will hardly turn."),
    line("j-09", "門後是往下的石階，冷氣像水一樣湧上來。", "Behind the door stone steps go down. Cold air rises like water."),
    line("j-09b", "石階上結著一層薄霜。霜上有腳印，往下去，沒有回來。", "A thin frost lies on the steps. There are prints in it, going down, none coming back."),
    face("zhou", "afraid"),
    line("j-09c", "周衡：這是我爸的靴子。我認得鞋底的花紋。", "Zhou Heng: Those are my father's boots. I know the tread."),
    faces_off()[1],
    face("zhou", "resolved"),
    line("j-10", "周衡：冰窖。再過去就是湖。", "Zhou Heng: The ice cellar. Past it, the lake."),
    faces_off()[1],
    line("j-10b", "周衡把手電筒塞給她，自己拿起門邊的一根鐵鉤。", "Zhou Heng presses the torch on her and takes up an iron hook from beside the door."),
    face("zhou", "resolved"),
    line("j-10c", "周衡：我走後面。", "Zhou Heng: I'll go behind."),
    faces_off()[1],
    "［開啟［第二章-打開冰窖",
    "［變黑",
    "［進入場景［ch2-ice-cellar",
]

CELLAR = header("cellar", "冰窖。地道就在前面。") + [
    line("c-01", "冰窖裡很冷。掛鉤在鐵軌上輕輕晃著。", "The ice cellar is cold. The hooks sway a little on their rail."),
    line("c-02", "角落裡堆著最後幾塊冰，蓋著麻布，還在滴水。", "The last blocks of ice are stacked in a corner under sacking, still dripping."),
    line("c-02b", "地上的木屑很厚，踩上去沒有聲音。", "The sawdust on the floor is thick. Their steps make no sound."),
    line("c-02c", "鐵軌上的掛鉤，有一個還在晃。其他的都停了。", "One hook on the rail is still swinging. All the others are still."),
    face("zhou", "afraid"),
    line("c-03", "周衡：別停。地道就在前面。", "Zhou Heng: Don't stop. The tunnel's just ahead."),
    faces_off()[1],
    line("c-04", "冰塊後面，有什麼東西比冰還白。", "Behind the ice, something whiter than the ice."),
    face("lin", "afraid"),
    line("c-04b", "林安：周衡。那是什麼？", "Lin An: Zhou Heng. What is that?"),
    face("zhou", "afraid"),
    line("c-04c", "周衡：別看它。往前走。", "Zhou Heng: Don't look at it. Keep walking."),
    faces_off()[0], faces_off()[1],
]

GRAB = header("grab", "冰窖。蝕者從冰塊後面伸出手；快速反應的搏鬥。") + [
    "［執行流程語言［play-sound,catch-sting",
    "［即時開啟［蝕者",
    "［播放［蝕者［catch［即刻",
    line("g-01", "林安：——！", "Lin An: --!"),
    "［開始QTE戰",
    "［呼叫程式［掙扎［startGame",
    "［等待可結束物件［掙扎",
    "［結束QTE戰",
    "［如果［開關［MistCityQTEResult［開啟：",
    "［播放［蝕者［idle［即刻",
    line("g-02", "她一腳踹在那東西的膝蓋上。", "She kicks the thing in the knee."),
    line("g-03", "周衡抓起一根鐵鉤，砸了下去。", "Zhou Heng snatches an iron hook and brings it down."),
    line("g-04", "那隻手鬆開了。", "The hand lets go."),
    line("g-04b", "那東西退進冰塊後面，不見了。只剩下冷氣。", "The thing slides back behind the ice and is gone. Only the cold is left."),
    face("zhou", "afraid"),
    line("g-05", "周衡：走！", "Zhou Heng: Go!"),
    faces_off()[1],
    "［即時關閉［蝕者",
    "［開啟［第二章-甩開蝕者",
    "［變黑",
    "［進入場景［ch2-lake-shore",
    END_IF,
    "［如果［開關［MistCityQTEResult［關閉：",
    "［播放［蝕者［hold［即刻",
    "［變黑",
    line("g-06", "蝕者的手指收緊了。", "The ghoul's fingers close."),
    line("g-07", "——被抓住了。", "--Caught."),
    "［重載場景",
    END_IF,
]

LAKE = header("lake", "地道的盡頭：結冰的湖。冰上有燈；第二章完。") + [
    line("e-01", "地道的盡頭是湖。", "The tunnel ends at the lake."),
    line("e-02", "石階一路往下，沒進冰裡。", "The stone steps go down and down, into the ice."),
    line("e-03", "湖面很平。平得不像湖。", "The lake is flat. Too flat to be a lake."),
    line("e-03b", "風從湖上吹過來，帶著一點鐵鏽的味道，一點也不冷。", "The wind comes off the lake smelling faintly of rust, and it is not cold at all."),
    face("zhou", "calm"),
    line("e-04", "周衡：從那一夜起，它就沒再化過。", "Zhou Heng: It hasn't thawed since that night."),
    faces_off()[1],
    line("e-05", "冰上有腳印，小小的，一路往湖心去。", "There are footprints on the ice, small ones, going out towards the middle."),
    line("e-05b", "腳印很淺，有的地方被風吹平了，又在前面出現。", "The prints are shallow. Here and there the wind has smoothed them away; further on they come back."),
    if_switch("第二章-說出林澈"),
    face("zhou", "afraid"),
    line("e-06", "周衡：穿灰外套的那個孩子……是往那邊走的。", "Zhou Heng: The boy in the grey coat... he went that way."),
    face("lin", "resolved"),
    line("e-07", "林安：林澈。", "Lin An: Lin Che."),
    END_IF,
    if_switch("第二章-先問周衡"),
    face("zhou", "afraid"),
    line("e-08", "周衡：我爸的腳印，我認得。這不是他的。", "Zhou Heng: I'd know my father's prints. These aren't his."),
    face("lin", "resolved"),
    line("e-09", "林安：是林澈的。", "Lin An: They're Lin Che's."),
    END_IF,
    faces_off()[0], faces_off()[1],
    if_switch("第一章-出聲呼喚"),
    line("e-10", "她想喊他的名字。這一次，她忍住了。", "She wants to call his name. This time she holds it in."),
    END_IF,
    if_switch("第一章-靜靜等待"),
    line("e-11", "她沒有出聲。湖也沒有。", "She makes no sound. Neither does the lake."),
    END_IF,
    line("e-12", "很遠的地方，冰上亮著一盞燈。", "Far out, a lamp is lit on the ice."),
    line("e-13", "暖黃色的。這一整夜，她第一次看見暖的顏色。", "Warm yellow. The first warm colour she has seen all night."),
    face("lin", "calm"),
    line("e-13b", "林安：那是提燈。護理站的那種。", "Lin An: That's a lamp. The kind from the nurses' station."),
    faces_off()[0],
    face("zhou", "afraid"),
    line("e-14", "周衡：那裡什麼都沒有。只有冰。", "Zhou Heng: There's nothing out there. Only ice."),
    faces_off()[1],
    line("e-15", "燈晃了一下，像有人提著它，轉過身來。", "The lamp sways, as if whoever holds it has turned round."),
    line("e-16", "冰底下，有東西輕輕敲了三下。", "Under the ice, something knocks, softly, three times."),
    line("e-16b", "停了一下。又敲了三下。", "A pause. Three knocks more."),
    face("zhou", "afraid"),
    line("e-16c", "周衡：……跟我爸說的一樣。", "Zhou Heng: ...Just as my father said."),
    faces_off()[1],
    face("lin", "resolved"),
    line("e-17", "林安：……我聽見了。", "Lin An: ...I hear you."),
    faces_off()[0],
    face("zhou", "resolved"),
    line("e-19", "周衡：我跟你去。", "Zhou Heng: I'm coming with you."),
    face("lin", "calm"),
    line("e-20", "林安：你爸……", "Lin An: Your father..."),
    line("e-21", "周衡：他也在那下面。我知道。", "Zhou Heng: He's down there too. I know it."),
    line("e-21b", "周衡：我在鍋爐房等了三個禮拜。我不想再等了。", "Zhou Heng: I waited three weeks in the boiler room. I'm done waiting."),
    face("lin", "resolved"),
    line("e-21c", "林安：那就一起走。走到燈那裡。", "Lin An: Then we go together. As far as the lamp."),
    faces_off()[0], faces_off()[1],
    line("e-22", "小灰走在最前面，爪子在冰上喀喀地響。", "Xiao Hui goes first, its claws clicking on the ice."),
    line("e-23", "冰很厚。厚得看不見底下。", "The ice is thick. Too thick to see what is under it."),
    line("e-24", "可是每走一步，底下都有什麼，跟著走一步。", "But with every step they take, something underneath takes a step too."),
    line("e-24b", "身後，鍋爐房的燈一盞一盞熄了。", "Behind them the boiler-room lights go out, one by one."),
    line("e-18", "她踏上了冰面。", "She steps out onto the ice."),
    "［開啟［第二章-踏上冰面",
    "［數值［ep［設定［3",
    "［設定章節［3",
    "［遊戲存檔並截圖",
    "［存檔至雲端及本地",
    "［變黑",
    line("e-end", "第二章　完", "End of Chapter Two"),
    line("e-next", "湖心的燈，還亮著。", "The lamp in the middle of the lake is still lit."),
    "［返回主選單並顯示章節選擇頁面",
]

SCRIPTS = {"kitchens": KITCHENS, "stairs": STAIRS, "works": WORKS, "power": POWER, "note": NOTE, "door": DOOR, "below": BELOW, "crate": CRATE,
           "meeting": MEETING, "rejoin": REJOIN, "cellar": CELLAR, "grab": GRAB, "lake": LAKE}


def story_path(name):
    return "story/ch2/%s.txt" % name


def _write(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_all():
    for name, entries in SCRIPTS.items():
        script, zh, en, keys = [], [], [], set()
        for entry in entries:
            if isinstance(entry, str):
                script.append(entry)
                continue
            kind, key, zh_text, en_text = entry
            if key in keys:
                raise ValueError("%s: key %s used twice" % (name, key))
            keys.add(key)
            if kind == "line":
                script.append("-" + key)
            zh.append("%s［%s" % (key, zh_text))
            en.append("%s［%s" % (key, en_text))
        _write(os.path.join(STORY, "ch2", name + ".txt"), script)
        _write(os.path.join(STORY, "lang-file", "ZH", "ch2", name + "-lang.txt"), zh)
        _write(os.path.join(STORY, "lang-file", "EN", "ch2", name + "-lang.txt"), en)
