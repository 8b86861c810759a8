# Gello_rev2a_norw.lex: the lexical rules of GELLO, source of the GELLO scanner table.
#
# File format (shared by every .lex file of gello-tablegen):
#   - Blank lines and lines whose first non-blank character is "#" are ignored.
#   - "list N" starts expression list N; lists are numbered 0, 1, ... in file order.
#   - A rule line is  TOKEN [ignore] [push N | pop | switch N] : REGEX
#       TOKEN   the token number reported when the rule matches.
#       ignore  the match is dropped and scanning goes on.
#       push N  after the match, expression list N becomes current (on top of this one).
#       pop     after the match, the current list is popped.
#       switch N  pop, then push N.
#     Within one list the longest match wins; of rules that match the same longest
#     text, the one written first wins (so keywords stand before the identifier rule).
#   - REGEX runs to the end of the line. It is a regular expression over bytes:
#       "text"      literal bytes; escapes \n \r \t \f \v \\ \" \xHH
#       [set]       a byte class with ranges (a-z) and the same escapes; [^set] is its
#                   complement within 0..255; "\-", "\]", "\^" are literal there
#       .           any byte 0..255
#       @bof        the beginning-of-input value (-1) that the scanner's character
#                   source delivers once before the first byte
#       \c          the character c itself (\n, \t, \xHH as above)
#       ( ) | * + ? grouping, alternation and repetition, as usual
#     Any other printable character stands for itself. Blanks outside "..." and [...]
#     only separate; write a literal blank as " " or [ ].
#   - Every list starts with the rule "-1 ignore : @bof", so that state 0 of every list
#     accepts the beginning-of-input value.

# List 0: ordinary text.
list 0
-1 ignore : @bof
# white space: TAB, LF, FF, CR, blank (VT is not white space)
51 ignore : [\t\n\f\r ]+
# line comment: "--" up to and including the line feed, or up to any "0" inside it
52 ignore : "--" [^\n]* ("\n" | "0")
# block comment: continues in list 1
53 ignore push 1 : "/*"
54 : ":"
55 : ","
56 : "#"
57 : "{"
58 : "}"
59 : ".."
60 : "("
61 : ")"
62 : "::"
63 : "."
64 : "["
65 : "]"
66 : "|"
67 : ";"
69 : [Ee] [+\-] [0-9]+
70 : [0-9]+
71 : [0-9]+ "." [0-9]* ([Ee] [+\-]? [0-9]+)? | "." [0-9]+ ([Ee] [+\-]? [0-9]+)?
72 : "\"" [^"\n\r]* "\"" | "'" [^'\n\r]* "'"
# keywords: only the spellings listed here
74 : "Bag"
75 : "Enum"
76 : "Sequence"
77 : "Set"
78 : "Self"
79 : "Tuple"
80 : "and" | "&"
81 : "->"
82 : "def" | "Def"
83 : "/"
84 : "factory"
85 : "false" | "False"
86 : "="
87 : ">="
88 : ">"
89 : "div"
90 : "iterate"
91 : "join"
92 : "<="
93 : "<"
94 : "max"
95 : "min"
96 : "-"
97 : "mod"
98 : "<>" | "!="
99 : "not" | "!"
100 : "or"
101 : "+"
102 : "*"
103 : "true" | "True"
104 : "unknown" | "Unknown"
105 : "xor" | "*|"
106 : "context" | "Context"
107 : "else"
108 : "endpackage" | "endPackage" | "EndPackage"
109 : "class" | "Class"
110 : "extends"
111 : "endif"
112 : "imports" | "Imports"
113 : "if" | "If"
114 : "let" | "Let"
115 : "package" | "Package"
116 : "then"
117 : "in"
118 : "null"
# identifier: "_" only between two letters or digits
73 : [A-Za-z] [A-Za-z0-9]* ("_" [A-Za-z0-9]+)*

# List 1: inside a block comment; every character is dropped.
list 1
-1 ignore : @bof
119 ignore pop : "*/"
120 ignore : [^\n]
121 ignore : "\n"
