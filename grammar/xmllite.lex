# xmllite.lex: the lexical rules of the system's XML reader, source of the XML scanner table.
#
# File format: see Gello_rev2a_norw.lex ("list N" lines, rule lines
# "TOKEN [ignore] [push N | pop | switch N] : REGEX", "#" lines are comments).
#
# List 1 relies on rule order at equal length: a lone LF before "<" or the end of
# input matches both the LF rule and MARKUP at length 1, and the LF rule, written
# first, wins; a longer run starting with LF or CR is MARKUP.

# List 0: markup (at the start and inside tags).
list 0
-1 ignore : @bof
51 ignore : [\x08\t\n\f\r ]+
52 : [A-Za-z_] [A-Za-z0-9_\-.]*
53 : "\"" [^"]* "\"" | "'" [^']* "'"
55 : "<"
57 : "</"
59 : "<?"
61 : "="
62 : ":"
54 push 3 : "<!--"
64 push 4 : "<!DOCTYPE"
56 push 1 : ">"
58 push 1 : "/>"
60 push 1 : "?>"
63 : "\xEF\xBB\xBF"

# List 1: character data (after a tag closes).
list 1
-1 ignore : @bof
66 ignore pop : "\n"
67 ignore : "\r"
65 pop : [^<]+
55 pop : "<"
57 pop : "</"
59 pop : "<?"
54 switch 3 : "<!--"

# List 2: entered by no rule.
list 2
-1 ignore : @bof
68 pop : [^<]+

# List 3: comment body (after "<!--"). COMMENT never ends in "-" and never holds a run
# of two or more "-" followed by ">", so it stops where the comment end begins.
list 3
-1 ignore : @bof
70 : ([^\-] | "-" [^\-] | "-" "-"+ [^\->])+
69 switch 1 : "-" "-"+ ">"

# List 4: document type declaration (after "<!DOCTYPE").
list 4
-1 ignore : @bof
71 : [^>]+
56 pop : ">"
