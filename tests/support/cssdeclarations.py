#!/usr/bin/python3
# Reads a style sheet on standard input with tinycss2 (a CSS Syntax Level 3
# parser, as browsers parse) and prints each rule's head on a line of its own,
# then each of its declarations as "  NAME: VALUE". Any parse error exits 1
# after naming it on standard error.
import sys

import tinycss2


def fail(node):
    sys.stderr.write("%s at line %d: %s\n" % (node.kind, node.source_line, node.message))
    sys.exit(1)


def main():
    sheet = tinycss2.parse_stylesheet(sys.stdin.read(), skip_comments=True, skip_whitespace=True)
    for rule in sheet:
        if rule.type == "error":
            fail(rule)
        head = "@" + rule.at_keyword if rule.type == "at-rule" else ""
        print((head + " " + tinycss2.serialize(rule.prelude).strip()).strip())
        if rule.content is None:
            continue
        for item in tinycss2.parse_declaration_list(rule.content, skip_comments=True, skip_whitespace=True):
            if item.type == "error":
                fail(item)
            if item.type != "declaration":
                sys.stderr.write("not a declaration: %s\n" % item.type)
                sys.exit(1)
            print("  %s: %s" % (item.name, tinycss2.serialize(item.value).strip()))


main()
