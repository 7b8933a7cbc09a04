#!/usr/bin/env python3
"""The game's registered handlers, as the fuzzers see them.

    tests/fuzz/Handlers.py check
    tests/fuzz/Handlers.py seeds TARGET FOLDER [DICTIONARY]
    tests/fuzz/Handlers.py reach TARGET PROGRAM BLOCKS

TARGET is rpc, packet or page. `check` fails unless it finds the body of every handler, and a sample of every page
message in PageMessages.txt. `seeds` writes into FOLDER a first input for each handler of the target that a message's
id picks: the id and a payload of zeros, or one that begins with a 1 or a 2, the ids that `FuzzedGame::Populate` gives
things, or with each word of the fuzzer's DICTIONARY. `reach` prints the handlers that no input of a run reached, or
"all reached"; PROGRAM is the fuzzer that ran and BLOCKS the file that it wrote at exit (see ReachedBlocks.h).

The handlers are found where the game registers them: the rows of `{RPC_Type::X, handler}` tables, `OnRPC` and
`OnCustomRPC` additions, also of each row of a table that a loop goes through, the cases of `NetworkClient::Dispatch`, page messages and chat commands. A handler counts as
reached when an input ran the last line of its body that has code of its own: it reads and looks up what it needs
before that line, so a run that only entered it does not count. Names bound to one function are judged together. A
handler of one line that compiled into a jump to the function that it calls, leaving its line no blocks, is judged by
that function.
"""

import bisect
import collections
import os
import re
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SOURCES = ("game",)

Handler = collections.namedtuple("Handler", "target name file first last")  # lines of the body
# Handlers that a fuzzed game never registers, and why.
UNREACHABLE = {
    "startUpdateDownload": "added only while a resource update waits for the player's consent; an update needs a "
    "server that offers newer resources",
}
PAYLOAD = 64  # bytes, more than any handler reads before its look-ups


def blanked(text):
    """The text with comments and the insides of string and character literals turned to spaces, so that brackets can
    be matched; lines and columns stay where they were."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i) + 2
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            delimiter = text[i + 2 : text.index("(", i)]
            end = text.index(")" + delimiter + '"', i) + len(delimiter) + 2
            i += 1
        elif c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()):  # 1'000 is a number
            end = i + 1
            while text[end] != c:
                end += 2 if text[end] == "\\" else 1
            i += 1
        else:
            i += 1
            continue
        for j in range(i, end):
            if out[j] != "\n":
                out[j] = " "
        i = end + (1 if c in "\"'" else 0)
    return "".join(out)


class Source:
    def __init__(self, path):
        self.path = path
        with open(os.path.join(ROOT, path), encoding="utf-8") as f:
            self.text = f.read()
        self.code = blanked(self.text)
        self.line_starts = [0] + [m.end() for m in re.finditer("\n", self.text)]

    def line(self, pos):
        return bisect.bisect_right(self.line_starts, pos)

    def closing(self, pos):
        """The position of the bracket that closes the one at `pos`."""
        pairs = {"(": ")", "[": "]", "{": "}"}
        stack = []
        for i in range(pos, len(self.code)):
            c = self.code[i]
            if c in pairs:
                stack.append(pairs[c])
            elif c in ")]}":
                if stack.pop() != c:
                    break
                if not stack:
                    return i
        raise ValueError(f"{self.path}:{self.line(pos)}: unbalanced brackets")

    def arguments(self, open_paren):
        """The arguments of the call whose "(" is at `open_paren`, or the items of the list whose "{" is there, as
        (start, end) spans."""
        close = self.closing(open_paren)
        spans, start, i = [], open_paren + 1, open_paren + 1
        while i < close:
            c = self.code[i]
            if c in "([{":
                i = self.closing(i)
            elif c == "<" and re.match(r"\w", self.code[i - 1]):  # a template's arguments
                depth, end = 0, i
                while end < close:
                    depth += {"<": 1, ">": -1}.get(self.code[end], 0)
                    if depth == 0:
                        i = end  # else it was a comparison
                        break
                    end += 1
            elif c == ",":
                spans.append((start, i))
                start = i + 1
            i += 1
        spans.append((start, close))
        return [(s, e) for s, e in spans if self.code[s:e].strip()]

    def strings(self, start, end):
        return re.findall(r'"((?:[^"\\]|\\.)*)"', self.text[start:end])


KEYWORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "else", "do", "co_return"}
DEFINITION = re.compile(r"^[ \t]*(?:[\w:<>,*&~\[\]]+[ \t]+)*?(?:[\w:<>*&]+[ \t*&]+)?((?:\w+::)*)(~?\w+)[ \t]*\(", re.M)


class Tree:
    """The game's sources and the functions they define."""

    def __init__(self):
        self.sources = {}
        self.definitions = collections.defaultdict(list)  # name: [(source, qualifier, open brace)]
        for folder in SOURCES:
            for directory, _, files in os.walk(os.path.join(ROOT, folder)):
                for name in sorted(files):
                    if name.endswith((".cpp", ".h")):
                        path = os.path.relpath(os.path.join(directory, name), ROOT)
                        self.sources[path] = Source(path)
        for source in self.sources.values():
            self.find_definitions(source)

    def find_definitions(self, source):
        code = source.code
        for match in DEFINITION.finditer(code):
            name = match.group(2)
            if name in KEYWORDS:
                continue
            after = source.closing(match.end() - 1) + 1
            tail = re.match(r"[\s\w:&<>*,()\->]*?(\{|;|=)", code[after:])
            if tail and tail.group(1) == "{" and not re.search(r"[=;]", code[after : after + tail.end(1) - 1]):
                brace = after + tail.end(1) - 1
                self.definitions[name].append((source, match.group(1), brace))

    def function(self, reference, near):
        """The body of the function that `reference` names, from the file `near`, as (source, open, close)."""
        reference = reference.strip().lstrip("&")
        parts = reference.split("::")
        name, qualifier = parts[-1], parts[-2] + "::" if len(parts) > 1 else ""
        candidates = self.definitions.get(name, [])
        for choose in (
            lambda c: qualifier and c[1].endswith(qualifier),
            lambda c: c[0].path == near.path,
            lambda c: os.path.dirname(c[0].path) == os.path.dirname(near.path),
            lambda c: True,
        ):
            chosen = [c for c in candidates if choose(c)]
            if len(chosen) == 1:
                source, _, brace = chosen[0]
                return source, brace, source.closing(brace)
            if len(chosen) > 1:
                candidates = chosen
        return None

    def body(self, source, start, end):
        """The body of the handler written at source[start:end]: a lambda, a bound function or a function's name."""
        expression = source.code[start:end].strip()
        offset = start + source.code[start:end].index(expression[0])
        if expression.startswith("["):
            brace = source.code.index("{", source.closing(offset))
            return source, brace, source.closing(brace)
        bound = re.match(r"(?:std::)?bind_front\(", expression)
        if bound:
            first = source.arguments(offset + bound.end() - 1)[0]
            return self.body(source, *first)
        if re.fullmatch(r"&?[\w:]+", expression):
            return self.function(expression, source)
        return None

    def handlers(self):
        found = []

        def add(target, name, source, span):
            body = self.body(source, *span)
            if not body:
                raise SystemExit(f"{source.path}:{source.line(span[0])}: cannot find the handler of {name}")
            where, first, last = body
            found.append(Handler(target, name, where.path, where.line(first), where.line(last)))

        for source in self.sources.values():
            code = source.code
            # Tables of RPC handlers by id
            for m in re.finditer(r"\{\s*RPC_Type::(\w+)\s*,", code):
                add("rpc", m.group(1), source, (m.end(), source.closing(m.start())))
            for m in re.finditer(r"\bOn(Custom)?RPC\(\s*(?:\w+::)*RPC_(?:Custom)?Type::(\w+)\s*\)\s*\.\s*Add\(", code):
                target, prefix = ("packet", "custom ") if m.group(1) else ("rpc", "")
                add(target, prefix + m.group(2), source, source.arguments(m.end() - 1)[0])
            # A loop that adds each row of a table of ids and handlers: for (const auto& [id, handler] : {...})
            for m in re.finditer(r"\bfor\s*\(\s*(?:const\s+)?auto\s*&?\s*\[\s*(\w+)\s*,\s*(\w+)\s*\]\s*:\s*\{", code):
                close = source.closing(m.end() - 1)
                added = re.match(
                    r"\s*\)\s*(?:\w+::)*On(Custom)?RPC\(\s*%s\s*\)\s*\.\s*Add\(\s*%s\s*\)" % m.groups(),
                    code[close + 1 :],
                )
                if not added:
                    continue
                target, prefix = ("packet", "custom ") if added.group(1) else ("rpc", "")
                for row_start, row_end in source.arguments(m.end() - 1):
                    id_span, handler_span = source.arguments(source.code.index("{", row_start, row_end))
                    name = re.sub(r"^(?:\w+::)*", "", source.code[id_span[0] : id_span[1]].strip())
                    add(target, prefix + name, source, handler_span)
            # Page messages, also through a local name for the function that adds them
            adders = ["AddMessageEvent", "AddTextMessageEvent"]
            for m in re.finditer(r"\bauto\s+(\w+)\s*=\s*(?:\w+::)*(Add(?:Text)?MessageEvent)\s*;", code):
                adders.append(m.group(1))
                if m.group(2) == "AddTextMessageEvent":
                    adders.append("!" + m.group(1))
            texts = {"AddTextMessageEvent"} | {a[1:] for a in adders if a.startswith("!")}
            for m in re.finditer(r"\b(%s)\(" % "|".join(a for a in adders if not a.startswith("!")), code):
                spans = source.arguments(m.end() - 1)
                names = source.strings(*spans[0]) if len(spans) == 2 else []
                if len(names) == 1:
                    add("page", ("!" if m.group(1) in texts else "") + names[0], source, spans[1])
            for m in re.finditer(r"\bRegisterChatCommandEvent\(", code):
                spans = source.arguments(m.end() - 1)
                if len(spans) == 2:
                    for name in source.strings(*spans[0]):
                        add("page", "chat " + name, source, spans[1])
        found += self.dispatched()
        return found

    def dispatched(self):
        """The cases of `NetworkClient::Dispatch`. A case that hands a record to a callback is judged by the callback,
        one that forwards to another table by that table's handlers."""
        source = self.sources["game/net/NetworkClient.cpp"]
        _, brace, close = self.function("NetworkClient::Dispatch", source)
        found = []
        for m in re.finditer(r"\bcase\s+(?:\w+::)*(\w+)\s*:\s*return\s+([\w:]+)\(", source.code[brace:close]):
            call = brace + m.end(2)
            if source.code[source.closing(call) + 1 :].lstrip().startswith("."):
                continue  # hands on to a table of its own
            spans = source.arguments(call)
            last = self.body(source, *spans[-1]) if spans else None
            body = last or self.function(m.group(2), source)
            if not body:
                raise SystemExit(f"{source.path}:{source.line(call)}: cannot find the handler of {m.group(1)}")
            where, first, end = body
            found.append(Handler("packet", m.group(1), where.path, where.line(first), where.line(end)))
        return found


def symbolized(program, addresses):
    """For each address, the lines of the inlined calls that it is in: [(file, line)], innermost first."""
    run = subprocess.run(
        ["llvm-symbolizer-19", "--obj=" + program, "--inlines", "--no-demangle", "--functions=none"],
        input="".join(f"0x{a:x}\n" for a in addresses),
        capture_output=True,
        text=True,
        check=True,
    )
    frames = [[]]
    for line in run.stdout.splitlines():
        if not line:
            frames.append([])
            continue
        file, number, _ = line.rsplit(":", 2)  # and the column
        frames[-1].append((repo_path(file), int(number)))
    return dict(zip(addresses, frames))


def repo_path(file):
    """The path in the tree of a file that the program was built from, as the build named it."""
    file = re.sub(r"^.*/build/[^/]+/include/[^/]+/", "", file)  # headers come through links in the build
    file = os.path.normpath(file)
    return os.path.relpath(file, ROOT) if os.path.isabs(file) else file


def wire_values(tree, enum):
    """The names and numbers of an enumeration of the protocol's."""
    source = tree.sources["game/net/Identifiers.h"]
    start = re.search(r"enum class %s\b[^{]*\{" % enum, source.code).end()
    body = source.code[start : source.closing(start - 1)]
    return {name: int(number, 0) for name, number in re.findall(r"(\w+)\s*=\s*(\w+)", body)}


def dictionary(path):
    """The words of a fuzzer's dictionary file."""
    words = []
    with open(path) as f:
        for line in f:
            quoted = re.match(r'\s*\w*=?\s*"(.*)"\s*$', line)
            if quoted:
                unescape = lambda m: bytes.fromhex(m[1].decode()) if m[1] else m[2]
                words.append(re.sub(rb"\\x([0-9a-fA-F]{2})|\\(.)", unescape, quoted[1].encode()))
    return words


def seeds(tree, target, folder, words=None):
    """Each payload begins with a small number, or with a word of the dictionary at `words`."""
    rpcs, customs, packets = (wire_values(tree, e) for e in ("RPC_Type", "RPC_CustomType", "PacketType"))
    beginnings = [bytes([n]) for n in (0, 1, 2)] + (dictionary(words) if words else [])
    os.makedirs(folder, exist_ok=True)
    for handler in tree.handlers():
        if handler.target != target:
            continue
        if target == "rpc":
            head = bytes([rpcs[handler.name], 0])  # and no unused bits
        elif handler.name.startswith("custom "):
            head = bytes([packets["ID_CUSTOM_RPC"]]) + customs[handler.name[7:]].to_bytes(2, "little")
        elif target == "packet":
            head = bytes([packets[handler.name]])
        else:
            continue  # the page's come from PageMessages.txt
        for number, beginning in enumerate(beginnings):
            with open(os.path.join(folder, f"{handler.name.replace(' ', '_')}.{number}"), "wb") as f:
                f.write(head + beginning + bytes(max(0, PAYLOAD - len(beginning))))


def delegate(tree, handler):
    """The function that a handler of one line hands its work to, as a Handler. Such a handler may compile into a jump
    to it, with no block of the handler's own line, so it is judged by that function."""
    if handler.first != handler.last:
        return None
    source = tree.sources[handler.file]
    line = source.code.splitlines()[handler.first - 1]
    body = line[line.find("{") + 1 : line.rfind("}")]
    for name in re.findall(r"([\w:]+)\s*(?:<[^()]*>)?\s*\(", body):
        if name.split("::")[-1] in KEYWORDS:
            continue
        found = tree.function(name, source)
        if found:
            where, first, last = found
            return handler._replace(file=where.path, first=where.line(first), last=where.line(last))
    return None


def reach(tree, target, program, blocks):
    handlers = [h for h in tree.handlers() if h.target == target]
    delegates = {h: delegate(tree, h) for h in handlers}
    files = {h.file for h in handlers} | {d.file for d in delegates.values() if d}

    reached = {}
    with open(blocks) as f:
        for line in f:
            address, hit = line.split()
            reached[int(address, 16)] = hit == "1"
    lines = collections.defaultdict(lambda: collections.defaultdict(bool))  # file: line: reached
    for address, frames in symbolized(program, sorted(reached)).items():
        for file, line in frames:
            if file in files:
                lines[file][line] |= reached[address]

    missed, excused = [], []
    for h in sorted(handlers, key=lambda h: h.name):
        if h.name in UNREACHABLE:
            excused.append(f"but {h.name}, which can't be: {UNREACHABLE[h.name]}")
            continue
        judged = h if lines_with_blocks(lines, h) or not delegates[h] else delegates[h]
        if not ran_last_line(lines, judged):
            missed.append(f"{h.name} ({h.file}:{h.first})")
    print(f"fuzz_{target}: " + ("all reached" if not missed else "never reached:"))
    for line in missed + excused:
        print("    " + line)


def lines_with_blocks(lines, handler):
    """The lines of the handler's body that have blocks of their own, not counting its braces' unless there are no
    others."""
    own = lines[handler.file]
    return [n for n in own if handler.first < n < handler.last] or [
        n for n in own if handler.first <= n <= handler.last
    ]


def ran_last_line(lines, handler):
    inside = lines_with_blocks(lines, handler)
    return bool(inside) and lines[handler.file][max(inside)]


def check(tree):
    """Fails unless every handler was found and each page message has a sample in PageMessages.txt."""
    with open(os.path.join(ROOT, "tests/fuzz/PageMessages.txt"), encoding="utf-8") as f:
        samples = f.read()
    missing = []
    for h in tree.handlers():
        if h.target != "page" or h.name in UNREACHABLE:
            continue
        if h.name.startswith("chat "):
            pattern = re.escape('"text":"' + h.name[5:]) + r'[" ]'
        elif h.name.startswith("!"):
            pattern = "^" + re.escape(h.name) + "(&|$)"
        else:
            pattern = re.escape('"type":"' + h.name + '"')
        if not re.search(pattern, samples, re.M):
            missing.append(h.name)
    if missing:
        raise SystemExit("PageMessages.txt has no sample of " + ", ".join(missing))


if __name__ == "__main__":
    command, *arguments = sys.argv[1:]
    {"check": check, "seeds": seeds, "reach": reach}[command](Tree(), *arguments)
