// Block K merge: merging a 500,000-line EFD file with a 50,000-line block-K file against the
// baseline of reading both files and writing their lines unchanged (same decoding, same
// ISO-8859-1 encoding and CR LF line ends). Prints both times and the ratio; the merge may take
// at most 3 times the baseline. Both files are generated in a scratch folder.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

#include "U_MergeSPEDBLOCOK.h"
#include "U_Win1252.h"

namespace {

// TEscritor's running line count ends the generators' filling loops and supplies several of the
// totals they write, so the content is the same on each run. main then runs Referencia and
// TMergeSPEDBLOCOK::Processar in turn on that one pair of files and keeps the shortest time of
// each. The generators must return before any timing, because their files are closed only when the
// TEscritor goes out of scope. The exit code is 1 when the last merge's status does not begin with
// 99 or when the ratio exceeds the limit.
constexpr int kLinhasSped = 500000;
constexpr int kLinhasBlocoK = 50000;

class TEscritor {
  public:
    explicit TEscritor(const QString& caminho) : f_(caminho) {
        if (!f_.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the generated file");
    }
    // Pass exactly one line, without its line end: a line break inside it would put Linhas() out
    // of step with the file.
    void operator<<(const QString& linha) {
        f_.write(Win1252::Codificar(linha));
        f_.write("\r\n", 2);
        ++n_;
    }
    int Linhas() const { return n_; }

  private:
    QFile f_;
    int n_ = 0;
};

// largura is a minimum width: Num(42) gives 000042 and Num(7, 2) gives 07, while a longer number
// keeps all its digits. Both generators must use the same width for a code, or their shared
// records stop matching.
QString Num(int n, int largura = 6) {
    return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0'));
}

// An EFD file of about kLinhasSped lines: block 0 with participants, units and items, block C
// documents with their items, block H, an own block K and block 9.
void GerarSped(const QString& caminho) {
    TEscritor e(caminho);
    e << QStringLiteral(
        "|0000|017|0|01012024|31012024|EMPRESA TESTE LTDA|11222333000181||SP|"
        "123456789012|3550308|||A|1|");
    e << QStringLiteral("|0001|0|");
    e << QStringLiteral("|0005|FANTASIA|01001000|RUA A|1||CENTRO|1133334444||a@b.com|");
    e << QStringLiteral(
        "|0100|CONTADOR|12345678901|1SP000000||01001000|RUA|1||CENTRO|||||3550308|");
    // The long dash in the name exists in Windows-1252 but not in ISO-8859-1, so these lines
    // exercise the difference between the two encodings.
    for (int i = 0; i < 2000; ++i)
        e << QStringLiteral(
                 "|0150|P%1|PARTICIPANTE Nº %1 – COMÉRCIO|01058|%2||||3550308||RUA "
                 "DAS FLORES|%3||CENTRO|")
                 .arg(Num(i), QStringLiteral("1111%1000191").arg(Num(i, 4)), QString::number(i));
    for (int i = 0; i < 50; ++i)
        e << QStringLiteral("|0190|U%1|UNIDADE %1|").arg(Num(i, 2));
    for (int i = 0; i < 8000; ++i)
        e << QStringLiteral(
                 "|0200|ITEM%1|PRODUTO %1 DESCRIÇÃO LONGA|789%1||U01|00|73181500|||00|"
                 "|18,00|")
                 .arg(Num(i));
    // The + 1 counts the 0990 line itself: 4 opening lines, 2,000 participants, 50 units and 8,000
    // items make 10,054, so 10,055 is written.
    const int bloco0 = e.Linhas() + 1;
    e << QStringLiteral("|0990|%1|").arg(bloco0);
    e << QStringLiteral("|C001|0|");
    int doc = 0;
    // Each pass adds ten lines, so the loop can overshoot by up to nine. The 1,200 lines held back
    // cover that and the 1,012 fixed lines that follow; a longer tail needs a larger reserve.
    while (e.Linhas() < kLinhasSped - 1200) {
        ++doc;
        e << QStringLiteral(
                 "|C100|0|1|P%1|55|00|1|%2|3524011122233300018155001000%2100|"
                 "01012024|01012024|1000,00|0|0,00|0,00|1000,00|9|0,00|0,00|0,00|"
                 "1000,00|180,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|")
                 .arg(Num(doc % 2000), Num(doc, 9));
        // The remainder keeps the codes among the 8,000 items declared above: document 1 uses
        // items 9 to 16, and document 999 ends on 8000 % 8000, item 0.
        for (int i = 1; i <= 8; ++i)
            e << QStringLiteral(
                     "|C170|%1|ITEM%2||10,00000|U01|125,00|0,00|0|000|1102||125,00|"
                     "18,00|22,50|0,00|0,00|0,00|0||||0,00|0,00|0,00|50|125,00|1,65|"
                     "|||2,06|50|125,00|7,60|||9,50|1.1.01|")
                     .arg(i)
                     .arg(Num((doc * 8 + i) % 8000));
        e << QStringLiteral("|C190|000|1102|18,00|1000,00|1000,00|180,00|0,00|0,00|0,00|0,00||");
    }
    e << QStringLiteral("|C990|%1|").arg(e.Linhas());
    e << QStringLiteral("|H001|1|");
    e << QStringLiteral("|H990|2|");
    e << QStringLiteral("|K001|0|");
    e << QStringLiteral("|K100|01012024|31012024|");
    for (int i = 0; i < 1000; ++i)
        e << QStringLiteral("|K200|31012024|ITEM%1|10,000|0||").arg(Num(i));
    e << QStringLiteral("|K990|1003|");
    e << QStringLiteral("|1001|0|");
    e << QStringLiteral("|1010|N|N|N|N|N|N|N|N|N|");
    e << QStringLiteral("|1990|3|");
    e << QStringLiteral("|9001|0|");
    while (e.Linhas() < kLinhasSped - 2)
        e << QStringLiteral("|9900|C170|1|");
    e << QStringLiteral("|9990|100|");
    e << QStringLiteral("|9999|%1|").arg(kLinhasSped);
}

// A block-K file of kLinhasBlocoK lines: participants, units and items (half of them new), and
// block K.
void GerarBlocoK(const QString& caminho) {
    TEscritor e(caminho);
    e << QStringLiteral(
        "|0000|017|0|01012024|31012024|EMPRESA TESTE LTDA|11222333000181||SP|"
        "123456789012|3550308|||A|1|");
    e << QStringLiteral("|0001|0|");
    // Participants 1000 to 1999 repeat the EFD file's and 2000 to 2999 are new; units divide the
    // same way at 50 and items at 8000.
    for (int i = 1000; i < 3000; ++i)
        e << QStringLiteral("|0150|P%1|PARTICIPANTE %1|01058|%2||||3550308||RUA|1||CENTRO|")
                 .arg(Num(i), QStringLiteral("1111%1000191").arg(Num(i, 4)));
    for (int i = 25; i < 75; ++i)
        e << QStringLiteral("|0190|U%1|UNIDADE %1|").arg(Num(i, 2));
    // Odd items get type 04 where the EFD file has 00, so items such as 4001 are in both files
    // with different data.
    for (int i = 4000; i < 12000; ++i)
        e << QStringLiteral("|0200|ITEM%1|PRODUTO %1|||U01|%2|73181500|||00||18,00|")
                 .arg(Num(i), i % 2 ? QStringLiteral("04") : QStringLiteral("00"));
    e << QStringLiteral("|0990|%1|").arg(e.Linhas() + 1);
    e << QStringLiteral("|K001|0|");
    e << QStringLiteral("|K100|01012024|31012024|");
    int n = 0;
    while (e.Linhas() < kLinhasBlocoK - 5) {
        // The codes start again after 11999, so an item recurs with another quantity: item 0 has 0
        // at first and 12000 % 97 = 69 at n = 12000. Items 0 to 3999 have their 0200 record only
        // in the EFD file.
        e << QStringLiteral("|K200|31012024|ITEM%1|%2,000|0||").arg(Num(n % 12000)).arg(n % 97);
        ++n;
    }
    // The 3 are K001, K100 and this line.
    e << QStringLiteral("|K990|%1|").arg(n + 3);
    e << QStringLiteral("|9001|0|");
    e << QStringLiteral("|9990|2|");
    e << QStringLiteral("|9999|%1|").arg(kLinhasBlocoK);
}

// The baseline: both files read line by line (Windows-1252) and their lines written unchanged.
qint64 Referencia(const QString& sped, const QString& blocoK, const QString& saida) {
    QElapsedTimer t;
    t.start();
    QSaveFile out(saida);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the baseline file");
    for (const QString& caminho : {sped, blocoK}) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read a generated file");
        QStringDecoder decodificador("windows-1252");
        while (!f.atEnd()) {
            QByteArray bytes = f.readLine();
            // A carriage return is dropped only before a line feed; a last line without a line
            // feed is kept whole.
            if (bytes.endsWith('\n')) {
                bytes.chop(1);
                if (bytes.endsWith('\r'))
                    bytes.chop(1);
            }
            const QString linha = decodificador.decode(bytes);
            // Trimming serves this test only: other lines keep their outer spaces.
            if (linha.trimmed().isEmpty())
                continue;
            QByteArray b = Win1252::CodificarLatin1(linha);
            b.append("\r\n", 2);
            out.write(b);
        }
    }
    // QSaveFile gives the file its final name here, so the timer is read afterwards to include
    // that cost.
    out.commit();
    return t.elapsed();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    const QString sped = pasta.filePath(QStringLiteral("sped.txt"));
    const QString blocoK = pasta.filePath(QStringLiteral("blocok.txt"));
    GerarSped(sped);
    GerarBlocoK(blocoK);

    // Best of three of each, alternated, so that a busy machine weighs on both alike.
    qint64 referencia = -1;
    qint64 merge = -1;
    QString status;
    for (int r = 0; r < 3; ++r) {
        const qint64 ref = Referencia(sped, blocoK, pasta.filePath(QStringLiteral("copia.txt")));
        // A negative value means no round has been timed yet.
        referencia = referencia < 0 ? ref : std::min(referencia, ref);
        // A new object each round carries nothing over, and its setup stays outside the timer.
        TMergeSPEDBLOCOK m(nullptr);
        m.SetNomeArquivoSPED(sped);
        m.SetNomeArquivoBlocoK(blocoK);
        m.SetNomeNovoArquivoSPED(pasta.filePath(QStringLiteral("novo.txt")));
        QElapsedTimer t;
        t.start();
        m.Processar();
        const qint64 ms = t.elapsed();
        merge = merge < 0 ? ms : std::min(merge, ms);
        status = m.StatusProcessamento();
    }
    // The floor of 1 ms avoids dividing by zero.
    const double razao = double(merge) / double(std::max<qint64>(referencia, 1));
    std::printf("merge_bloco_k: %d + %d lines\n", kLinhasSped, kLinhasBlocoK);
    std::printf("  read and write unchanged: %lld ms\n", static_cast<long long>(referencia));
    std::printf("  merge:                    %lld ms (%s)\n", static_cast<long long>(merge),
                status.toUtf8().constData());
    std::printf("  ratio: %.2f (limit 3.00)\n", razao);
    // Tested before the ratio, since a merge that stopped early could still show a good time.
    if (!status.startsWith(QLatin1String("99"))) {
        std::printf("FAIL: the merge did not end\n");
        return 1;
    }
    // The unrounded ratio is compared: 3.004 prints as 3.00 yet fails, while exactly 3 passes.
    if (razao > 3.0) {
        std::printf("FAIL: ratio above 3\n");
        return 1;
    }
    return 0;
}
