#!/usr/bin/env python3
"""Writes core/text/gbkpinyinindex.cpp: the pinyin syllable list and, for every GBK double-byte code, the number of
its reading in that list.

Readings come from the Unihan database that Debian's unicode-data package ships (first kMandarin reading, tones
dropped, ü written v). GBK codes are decoded with Python's gbk codec, which agrees with the ICU GBK converter the
program encodes with for every Chinese character.

    python3 tools/gbkpinyinindex.py [path/to/Unihan_Readings.txt[.bz2] | path/to/Unihan.zip]
"""

import bz2
import io
import os
import sys
import unicodedata
import zipfile

SYLLABLES = """
a aes ai an ang ao ba bai baike baiwa ban bang bao be bei ben beng bi bia bian biao bie bin bing bo bu ca cai cal
can cang cao ce cen ceng ceok ceom ceon ceor cha chai chan chang chao che chen cheng chi chong chou chu chua chuai
chuan chuang chui chun chuo ci cis cong cou cu cuan cui cun cuo da dai dan dang dao de defa dei deli dem den deng
deo di dia dian diao die dim ding diu dong dou du duan dug dui dul dun duo e ei en eng eo eol eom eos er fa fan fang
fei fen feng fenwa fiao fo fou fu fui ga gad gai gan gang gao ge gei gen geng geo geu gib go gong gongli gou gu gua
guai guan guang gui gun guo ha hai hal han hang hao haoke he hei hem hen heng heui ho hol hong hou hu hua huai huan
huang hui hun huo hwa hweong i ji jia jialun jian jiang jiao jie jin jing jiong jiu jou ju juan jue jun ka kai kal
kan kang kao ke keg kei kem ken keng keo keol keop keos keum ki kong kos kou ku kua kuai kuan kuang kui kun kuo
kweok kwi la lai lan lang lao le lei lem len leng li lia lian liang liao lie lin ling liu liwa lo long lou lu luan
lue lun luo lv m ma mai man mang mangmi mao mas me mei men meng meo mi mian miao mie min ming miu mo mol mou mu myeo
myeon myeong n na nai nan nang nao ne nei nem nen neng neus ng ngag ngai ngam ni nian niang niao nie nin ning niu
nong nou nu nuan nue nun nung nuo nv nve o oes ol on ou pa pai pak pan pang pao pei pen peng peol phas phdeng phoi
phos pi pian piao pie pin ping po pou ppun pu q qi qia qian qiang qianke qianwa qiao qie qin qing qiong qiu qu quan
que qun ra ram ran rang rao re ren reng ri rong rou ru rua ruan rui run ruo sa saeng sai sal san sang sao se sed sei
sen seng seo seon sha shai shan shang shao she shei shen sheng shi shike shiwa shou shu shua shuai shuan shuang shui
shun shuo shw si so sol song sou su suan sui sun suo ta tae tai tan tang tao tap te tei teng teo teul teun ti tian
tiao tie ting tiu tol ton tong tou tu tuan tui tun tuo uu wa wai wan wang wei wen weng wie wo wu xi xia xian xiang
xiao xie xin xing xiong xiu xu xuan xue xun ya yan yang yao ye yen yi yin ying yo yong you yu yuan yue yug yun za zad
zai zan zang zao ze zei zen zeng zha zhai zhan zhang zhao zhe zhei zhen zheng zhi zhong zhou zhu zhua zhuai zhuan
zhuang zhui zhun zhuo zi zo zong zou zu zuan zui zun zuo
""".split()

# Readings the list spells otherwise: lüe is written lue (as nüe is nue); hm has no entry, and hen (another
# reading of 噷) keeps its initial.
ALIASES = {"lve": "lue", "hm": "hen"}

# Where the program prefers another reading than Unihan's first one.
OVERRIDES = {"丂": "yu", "行": "hang"}

# Rows the lookup never consults: numbered symbols, full-width forms, Greek.
SPECIAL_LEADS = (0xA2, 0xA3, 0xA6)

# Telling entries: (character, GBK code, syllable number).
CHECKS = [("啊", 0xB0A1, 1), ("八", 0xB0CB, 7), ("的", 0xB5C4, 73), ("了", 0xC1CB, 224), ("乐", 0xC0D6, 224),
          ("长", 0xB3A4, 501), ("行", 0xD0D0, 148), ("吕", 0xC2C0, 247), ("略", 0xC2D4, 244), ("中", 0xD6D0, 508),
          ("丂", 0x8140, 483), ("龘", 0xFD93, 68)]

LEADS = range(0x81, 0xFF)
TRAILS = range(0x40, 0xFF)


def open_readings(path):
    if path.endswith(".zip"):
        with zipfile.ZipFile(path) as archive:
            return io.StringIO(archive.read("Unihan_Readings.txt").decode("utf-8"))
    if path.endswith(".bz2"):
        return bz2.open(path, "rt", encoding="utf-8")
    return open(path, encoding="utf-8")


def find_readings():
    for name in ("Unihan_Readings.txt", "Unihan_Readings.txt.bz2", "Unihan.zip"):
        path = os.path.join("/usr/share/unicode", name)
        if os.path.exists(path):
            return path
    sys.exit("Unihan_Readings not found under /usr/share/unicode (apt-get install unicode-data)")


def load_mandarin(path):
    mandarin, version = {}, "?"
    with open_readings(path) as lines:
        for line in lines:
            if line.startswith("# Unicode version:"):
                version = line.split(":", 1)[1].strip()
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field == "kMandarin":
                mandarin[chr(int(code[2:], 16))] = value.split()[0]
    return mandarin, version


def plain(reading):
    decomposed = unicodedata.normalize("NFD", reading).replace("u\u0308", "v")
    toneless = "".join(c for c in decomposed if not unicodedata.combining(c))
    return ALIASES.get(toneless, toneless)


def build_index(mandarin):
    number = {s: n for n, s in enumerate(SYLLABLES, 1)}
    index = []
    for lead in LEADS:
        row = []
        for trail in TRAILS:
            reading = None
            if lead not in SPECIAL_LEADS:
                try:
                    char = bytes([lead, trail]).decode("gbk")
                except UnicodeDecodeError:
                    char = None
                if char in OVERRIDES:
                    reading = OVERRIDES[char]
                elif char in mandarin:
                    reading = plain(mandarin[char])
            if reading is not None and reading not in number:
                sys.exit(f"{char} ({lead:02X}{trail:02X}): reading {reading} is not in the syllable list")
            row.append(number[reading] if reading else 0)
        index.append(row)
    return index


def check(index):
    for char, code, expected in CHECKS:
        lead, trail = code >> 8, code & 0xFF
        got = index[lead - LEADS.start][trail - TRAILS.start]
        if char.encode("gbk") != bytes([lead, trail]) or got != expected:
            sys.exit(f"{char} {code:04X}: got {got}, expected {expected}")


def write(index, version, out):
    out.write(f"// Generated by tools/gbkpinyinindex.py from Unihan {version} (kMandarin); do not edit by hand.\n")
    out.write('#include "core/text/gbkpinyinindex.h"\n\n')
    out.write("// clang-format off\n")
    out.write("const char PinyinSyllables[PinyinSyllableCount][7] = {\n")
    for start in range(0, len(SYLLABLES), 12):
        out.write("    " + " ".join(f'"{s}",' for s in SYLLABLES[start:start + 12]) + "\n")
    out.write("};\n\n")
    out.write("const std::uint16_t GbkPinyinIndex[GbkIndexRows * GbkIndexColumns] = {\n")
    for lead, row in zip(LEADS, index):
        out.write(f"    // {lead:02X}\n")
        for start in range(0, len(row), 24):
            out.write("    " + ",".join(str(n) for n in row[start:start + 24]) + ",\n")
    out.write("};\n")
    out.write("// clang-format on\n")


def main():
    if len(SYLLABLES) != 526 or SYLLABLES != sorted(SYLLABLES) or max(map(len, SYLLABLES)) > 6:
        sys.exit("syllable list damaged")
    path = sys.argv[1] if len(sys.argv) > 1 else find_readings()
    mandarin, version = load_mandarin(path)
    index = build_index(mandarin)
    check(index)
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "core", "text", "gbkpinyinindex.cpp")
    with open(target, "w", encoding="utf-8") as out:
        write(index, version, out)
    filled = sum(1 for row in index for n in row if n)
    print(f"{os.path.normpath(target)}: {filled} codes with a reading")


if __name__ == "__main__":
    main()
