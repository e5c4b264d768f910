#!/usr/bin/env bash
# Windows hold no SQL: fails when a source under src/*/ui/ has an SQL statement
# (select ... from, insert into, update ... set, delete from, merge into) in a
# string literal. Comments are skipped; literals written side by side are read
# as one. Usage: tools/check-sql-ui.sh [source root]
set -u
root=${1:-.}
cd "$root" || exit 2
mapfile -d '' files < <(find src -path '*/ui/*' -type f \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null | sort -z)
[ ${#files[@]} -eq 0 ] && exit 0
perl -e '
my $falhas = 0;
for my $arq (@ARGV) {
    open(my $fh, "<", $arq) or die "$arq: $!";
    local $/;
    my $s = <$fh>;
    close $fh;
    # Literals with the line they start on; comments and character literals skipped.
    my @lit;
    my $linha = 1;
    my $n = length $s;
    my $i = 0;
    while ($i < $n) {
        my $c = substr($s, $i, 1);
        my $d = substr($s, $i, 2);
        if ($d eq "//") {
            my $f = index($s, "\n", $i);
            $i = $f < 0 ? $n : $f;
        } elsif ($d eq "/*") {
            my $f = index($s, "*/", $i + 2);
            $f = $f < 0 ? $n : $f + 2;
            $linha += () = substr($s, $i, $f - $i) =~ /\n/g;
            $i = $f;
        } elsif ($c eq "\x27") {
            $i++;
            while ($i < $n && substr($s, $i, 1) ne "\x27") { $i += substr($s, $i, 1) eq "\\" ? 2 : 1 }
            $i++;
        } elsif ($c eq "R" && substr($s, $i + 1, 1) eq "\"" && substr($s, $i) =~ /^R"([^(\s]*)\(/) {
            my $fim = ")$1\"";
            my $ini = $i + length($1) + 3;
            my $f = index($s, $fim, $ini);
            $f = $n if $f < 0;
            push @lit, [$linha, substr($s, $ini, $f - $ini), $i, $f + length $fim];
            $linha += () = substr($s, $i, $f - $i) =~ /\n/g;
            $i = $f + length $fim;
        } elsif ($c eq "\"") {
            my $ini = ++$i;
            while ($i < $n && substr($s, $i, 1) ne "\"") { $i += substr($s, $i, 1) eq "\\" ? 2 : 1 }
            push @lit, [$linha, substr($s, $ini, $i - $ini), $ini - 1, $i + 1];
            $i++;
        } else {
            $linha++ if $c eq "\n";
            $i++;
        }
    }
    # Literals separated by blanks only are one text.
    my @textos;
    for my $l (@lit) {
        if (@textos && substr($s, $textos[-1][2], $l->[2] - $textos[-1][2]) =~ /^\s*$/) {
            $textos[-1][1] .= $l->[1];
            $textos[-1][2] = $l->[3];
        } else {
            push @textos, [$l->[0], $l->[1], $l->[3]];
        }
    }
    for my $t (@textos) {
        my $x = $t->[1];
        if ($x =~ /\bselect\b.*\bfrom\b/is || $x =~ /\binsert\s+into\b/i || $x =~ /\bupdate\s+[\w.\x22]+\s+set\b/i
            || $x =~ /\bdelete\s+from\b/i || $x =~ /\bmerge\s+into\b/i) {
            print "SQL em janela: $arq:$t->[0]: \"$x\"\n";
            $falhas++;
        }
    }
}
if ($falhas) {
    print "As janelas (src/*/ui/) não escrevem SQL: leve a instrução para a classe de negócio.\n";
    exit 1;
}
exit 0;
' "${files[@]}"
