#!/usr/bin/python3
"""Writes a page of prose of about BYTES bytes to PATH: paragraphs, headings and a
few inline tags around sentences of common English words, those of them that
the en_US Hunspell dictionary (hunspell-en-us) lists, so nearly every word is
known to a spelling checker; about one word in 400 is misspelt on purpose (two
of its letters swapped). The same page every time.

Usage: bench/make_prose.py BYTES PATH [DICTIONARY]
"""
import random
import sys

DICTIONARY = "/usr/share/hunspell/en_US.dic"

COMMON = """
about above across after again against almost alone along already also always
among animal answer apple area around autumn away baby back bank basket beach
bear beautiful because become before begin behind believe below beside best
better between bicycle bird black blue board boat body book bottle bottom bread
bridge bright bring brother brown build busy butter cake call camera candle
careful carry castle cause centre chair chance change cheap cheese child choose
church circle city class clean clear clock close cloud coast coffee cold colour
come common cook corner country course cover cross crowd dance dark daughter
deep desk different dinner doctor door down draw dream dress drink drive early
earth east easy edge egg empty engine enough evening every example face fact
fall family famous farm fast father field find fine finger fire first fish
floor flower follow food foot forest forget free fresh friend front fruit full
game garden gentle girl give glass good grass great green ground group grow
hair half hand happy hard hat head hear heart heavy help here high hill history
hold home horse hospital hour house hundred idea island journey jump keep kind
kitchen know lake land language large last late laugh learn leave left letter
library light listen little live long look love machine make many market meet
middle milk minute money month morning mother mountain move music name near
never news night north number ocean office often open orange other page paint
paper park party pass path people piano picture place plant play pocket poem
point possible pretty problem pull purple push question quick quiet rain read
ready reason remember rest rich right river road rock room round rule safe
sail school science season second seed sentence shadow shape share sharp ship
shop short shoulder show side simple sing sister sleep slow small smile snow
soft song soon sound south space speak spring square stand star start station
stone story street strong student study summer sun sweet table tail talk tall
teacher thing think thought through time today together tomorrow town train
travel tree true turn under until valley village visit voice wait walk wall
warm watch water weather week welcome west wheel white wide wind window winter
wish woman wonder wood word work world write year yellow young
""".split()


def dictionary_words(path):
    """The common words the dictionary lists as they stand."""
    listed = set()
    with open(path, encoding="utf-8", errors="replace") as dic:
        next(dic)  # the count of entries
        for entry in dic:
            listed.add(entry.split("/", 1)[0].strip())
    return [word for word in COMMON if word in listed]


def misspelt(rand, word, known):
    """The word with two neighbouring inner letters swapped, unless that
    gives another known word."""
    for _ in range(5):
        at = rand.randrange(1, len(word) - 1)
        wrong = word[:at] + word[at + 1] + word[at] + word[at + 2:]
        if wrong != word and wrong not in known:
            return wrong
    return word + "q"


def sentence(rand, words, known):
    out = []
    for _ in range(rand.randint(6, 18)):
        word = rand.choice(words)
        if rand.random() < 1 / 400:
            word = misspelt(rand, word, known)
        out.append(word)
    if rand.random() < 0.2:
        at = rand.randrange(len(out))
        tag = rand.choice(("B", "I", "EM"))
        out[at] = f"<{tag}>{out[at]}</{tag}>"
    out[0] = out[0][0].upper() + out[0][1:]
    return " ".join(out) + rand.choice((".", ".", ".", "?", "!"))


def main():
    size = int(sys.argv[1])
    path = sys.argv[2]
    words = dictionary_words(sys.argv[3] if len(sys.argv) > 3 else DICTIONARY)
    known = set(words)
    rand = random.Random(26)
    head = "<HTML>\n<HEAD>\n<TITLE>A page of prose</TITLE>\n</HEAD>\n<BODY>\n"
    tail = "</BODY>\n</HTML>\n"
    parts = [head]
    length = len(head) + len(tail)
    while True:
        if rand.random() < 0.08:
            block = "<H2>" + sentence(rand, words, known)[:-1] + "</H2>\n"
        else:
            block = ("<P>" + " ".join(sentence(rand, words, known)
                                      for _ in range(rand.randint(2, 7))) + "</P>\n")
        if length + len(block) > size:
            break
        parts.append(block)
        length += len(block)
    parts.append(tail)
    with open(path, "w", encoding="ascii", newline="") as page:
        page.write("".join(parts))


if __name__ == "__main__":
    main()
