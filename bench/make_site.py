#!/usr/bin/python3
"""Writes a site of PAGES pages (default 10,000, about 20 kB each) into FOLDER:
a hundred folders of pages that link to each other, to images, to anchors and
to the web, one local link in about twenty-five broken on purpose (a missing
page, a name in another letter case, an anchor no page holds). The same site
every time.

Usage: bench/make_site.py FOLDER [PAGES]
"""
import os
import random
import sys

WORDS = ("the of and page site link colour color editor folder text writes "
         "hand markup table list image heading paragraph address anchor "
         "server browser reader archive notes garden letter river").split()


def main():
    folder = sys.argv[1]
    pages = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    rand = random.Random(24)
    names = [f"d{i // 100:02d}/p{i:05d}.html" for i in range(pages)]
    os.makedirs(os.path.join(folder, "img"), exist_ok=True)
    with open(os.path.join(folder, "img", "logo.gif"), "wb") as image:
        image.write(b"GIF89a")
    for index, name in enumerate(names):
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        out = [f"<HTML><HEAD><TITLE>Page {index}</TITLE></HEAD>\r\n<BODY>\r\n",
               '<IMG SRC="../img/logo.gif" ALT="logo">\r\n']
        size = 0
        section = 0
        while size < 20000:
            words = " ".join(rand.choice(WORDS) for _ in range(14))
            if rand.random() < 0.002:
                words += " quillwort"
            line = f"<P>{words}\r\n"
            roll = rand.random()
            if roll < 0.08:
                target = names[rand.randrange(pages)]
                fault = rand.random()
                if fault < 0.02:
                    target = target.replace(".html", "-gone.html")
                elif fault < 0.03:
                    target = target.upper()
                elif fault < 0.04:
                    target += "#nowhere"
                else:
                    target += "#s1"
                line = f'<A HREF="../{target}">{words}</A>\r\n'
            elif roll < 0.1:
                line = f'<A HREF="https://example.org/{index}">web</A>\r\n'
            elif roll < 0.12:
                section += 1
                line = f'<H2 ID="s{section}">{words}</H2>\r\n'
            out.append(line)
            size += len(line)
        out.append("<ADDRESS>Page</ADDRESS>\r\n</BODY></HTML>\r\n")
        with open(path, "w", encoding="ascii", newline="") as page:
            page.write("".join(out))


if __name__ == "__main__":
    main()
