// Checks the structure of an EFD file on its own, without the database or the writer's code:
//   efd_verificar [--tipo PC|II|IF] <arquivo>
// - bytes: ISO-8859-1 only (none from 0x80 to 0x9F), lines ended by LF alone;
// - every line framed by "|", with the number of fields its record has in the file kind
//   (the table below, from the layouts of the guides);
// - each block contiguous, from its x001 to its x990 (block 0 may start with 0000, block 9 ends
//   with 9999); IND_MOV "0" exactly when records lie between x001 and x990; QTD_LIN_x the
//   block's lines;
// - exactly one 9900 line per record type present, with its count, and none for an absent
//   type; 9990 the lines of block 9; 9999, the last line, the lines of the file.
// Each fault is printed with its line and record; the exit code is 0 for a sound file, 1 for
// faults, 2 for bad options or an unreadable file.
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTextStream>

namespace {

enum Tipo { kPC = 1, kII = 2, kIF = 4 };

// Fields of a record (the values between the "|" marks, REG included) per file kind. A record
// whose count changed with the layout version gives the count before that version too (-1:
// none) and the version.
struct TRegistroTabela {
    const char* Registro;
    int Tipos;
    int Campos;
    int CamposAntes = -1;
    int Versao = 0;
};

// clang-format off
const TRegistroTabela kRegistros[] = {
    {"0000", kPC, 14},
    {"0000", kII | kIF, 15},
    {"0005", kII | kIF, 10},
    {"0015", kII | kIF, 3},
    {"0100", kPC | kII | kIF, 14},
    {"0110", kPC, 5, 4, 3},
    {"0111", kPC, 6},
    {"0140", kPC, 9},
    {"0150", kPC | kII | kIF, 13},
    {"0190", kPC | kII | kIF, 3},
    {"0200", kPC, 12},
    {"0200", kII, 13},
    {"0200", kIF, 33},
    {"0300", kII | kIF, 7},
    {"0400", kPC | kII | kIF, 3},
    {"0450", kPC | kII | kIF, 3},
    {"0460", kII, 3},
    {"0500", kPC, 9},
    {"0500", kII | kIF, 7},
    {"0600", kPC | kII, 4},
    {"A010", kPC, 2},
    {"A100", kPC, 21},
    {"A111", kPC, 3},
    {"A170", kPC, 18},
    {"C010", kPC, 3},
    {"C100", kPC | kII | kIF, 29},
    {"C110", kPC | kII | kIF, 3},
    {"C111", kPC | kII | kIF, 3},
    {"C120", kPC | kII | kIF, 6},
    {"C140", kII | kIF, 7},
    {"C141", kII | kIF, 4},
    {"C170", kPC, 37},
    {"C170", kII, 38},
    {"C170", kIF, 39},
    {"C175", kPC, 18},
    {"C175", kII | kIF, 5},
    {"C188", kPC, 3},
    {"C190", kPC, 8},
    {"C190", kII | kIF, 12},
    {"C195", kPC, 12},
    {"C195", kII | kIF, 3},
    {"C197", kII | kIF, 8},
    {"C198", kPC, 3},
    {"C395", kPC, 8},
    {"C396", kPC, 14},
    {"C400", kPC | kII | kIF, 5},
    {"C405", kPC | kII | kIF, 7},
    {"C410", kII | kIF, 3},
    {"C420", kII | kIF, 5},
    {"C425", kII | kIF, 7},
    {"C460", kII | kIF, 10},
    {"C470", kII, 11},
    {"C470", kIF, 25},
    {"C481", kPC, 10},
    {"C485", kPC, 10},
    {"C489", kPC, 3},
    {"C490", kII | kIF, 8},
    {"C500", kPC, 15},
    {"C500", kII | kIF, 40, 33, 16},
    {"C501", kPC, 8},
    {"C505", kPC, 8},
    {"C509", kPC, 3},
    {"C590", kII | kIF, 11},
    {"C609", kPC, 3},
    {"C860", kPC, 6},
    {"C870", kPC, 14},
    {"C880", kPC, 14},
    {"D010", kPC, 2},
    {"D100", kPC, 23},
    {"D100", kII | kIF, 25},
    {"D101", kPC, 9},
    {"D105", kPC, 9},
    {"D111", kPC, 3},
    {"D190", kII | kIF, 9},
    {"D195", kII | kIF, 3},
    {"D197", kII | kIF, 8},
    {"D209", kPC, 3},
    {"D309", kPC, 3},
    {"D359", kPC, 3},
    {"D500", kPC, 22},
    {"D500", kII | kIF, 24},
    {"D501", kPC, 8},
    {"D505", kPC, 8},
    {"D509", kPC, 3},
    {"D590", kII | kIF, 11},
    {"D600", kPC, 19},
    {"D600", kII | kIF, 18},
    {"D601", kPC, 9},
    {"D605", kPC, 9},
    {"D609", kPC, 3},
    {"E100", kII | kIF, 3},
    {"E110", kII | kIF, 15},
    {"E111", kII | kIF, 4},
    {"E112", kII | kIF, 6},
    {"E113", kII | kIF, 9},
    {"E116", kII | kIF, 10},
    {"E200", kII | kIF, 4},
    {"E210", kII | kIF, 15},
    {"E220", kII | kIF, 4},
    {"E230", kII | kIF, 6},
    {"E240", kII | kIF, 9},
    {"E250", kII | kIF, 10},
    {"E500", kII | kIF, 4},
    {"E510", kII | kIF, 6},
    {"E520", kII | kIF, 8},
    {"E530", kII | kIF, 7},
    {"F010", kPC, 2},
    {"F100", kPC, 19},
    {"F111", kPC, 3},
    {"F120", kPC, 18},
    {"F129", kPC, 3},
    {"F130", kPC, 21},
    {"F139", kPC, 3},
    {"F150", kPC, 14},
    {"F211", kPC, 3},
    {"F500", kPC, 16},
    {"F509", kPC, 3},
    {"F525", kPC, 11},
    {"F550", kPC, 16},
    {"F559", kPC, 3},
    {"F600", kPC, 11},
    {"F700", kPC, 8},
    {"F800", kPC, 9},
    {"M100", kPC, 15},
    {"M105", kPC, 10},
    {"M110", kPC, 7},
    {"M200", kPC, 13},
    {"M205", kPC, 4},
    {"M210", kPC, 13},
    {"M220", kPC, 7},
    {"M400", kPC, 5},
    {"M410", kPC, 5},
    {"M500", kPC, 15},
    {"M505", kPC, 10},
    {"M510", kPC, 7},
    {"M600", kPC, 13},
    {"M605", kPC, 4},
    {"M610", kPC, 13},
    {"M620", kPC, 7},
    {"M800", kPC, 5},
    {"M810", kPC, 5},
    {"1010", kPC, 7},
    {"1010", kII | kIF, 14, 13, 14},
    {"1020", kPC | kII | kIF, 4},
    {"1100", kPC, 18},
    {"1101", kPC, 22},
    {"1102", kPC, 4},
    {"1200", kPC, 11},
    {"1210", kPC, 11},
    {"1220", kPC, 5},
    {"1300", kPC, 8},
    {"1500", kPC, 18},
    {"1501", kPC, 22},
    {"1502", kPC, 4},
    {"1600", kPC, 11},
    {"1700", kPC, 8},
    {"1809", kPC, 3},
    {"1900", kPC, 13},
    {"9001", kPC | kII | kIF, 2},
    {"9900", kPC | kII | kIF, 3},
    {"9990", kPC | kII | kIF, 2},
    {"9999", kPC | kII | kIF, 2},
    {"H005", kII | kIF, 4, 3, 6},
    {"H010", kII | kIF, 11},
    {"H020", kII | kIF, 4},
};
// clang-format on

// The blocks of each file kind: their x001 and x990 have two fields.
QString BlocosDoTipo(int tipo) {
    return tipo == kPC ? QStringLiteral("0ACDFIMP19") : QStringLiteral("0BCDEGHK19");
}

struct TVerificacao {
    int tipo = kII;
    int versao = -1;  // from 0000 when present
    QStringList faltas;

    void Falta(int linha, const QString& registro, const QString& texto) {
        faltas << QStringLiteral("linha %1: registro %2: %3").arg(linha).arg(registro, texto);
    }

    // The expected field count, or -1 for a record the table does not know.
    QList<int> Campos(const QString& reg) const {
        for (const TRegistroTabela& r : kRegistros)
            if (reg == QLatin1String(r.Registro) && (r.Tipos & tipo)) {
                if (r.CamposAntes < 0)
                    return {r.Campos};
                if (versao < 0)
                    return {r.CamposAntes, r.Campos};
                return {versao >= r.Versao ? r.Campos : r.CamposAntes};
            }
        if (reg.size() == 4 && BlocosDoTipo(tipo).contains(reg.at(0)) &&
            (reg.mid(1) == QLatin1String("001") || reg.mid(1) == QLatin1String("990")))
            return {2};
        return {};
    }
};

int NumeroVersao(const QString& v) {
    int n = 0;
    for (const QChar c : v) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    TVerificacao v;
    if (args.size() == 3 && args[0] == QLatin1String("--tipo")) {
        const QString t = args[1];
        v.tipo = t == QLatin1String("PC") ? kPC : t == QLatin1String("IF") ? kIF : kII;
        if (t != QLatin1String("PC") && t != QLatin1String("II") && t != QLatin1String("IF")) {
            err << "tipo de arquivo desconhecido: " << t << Qt::endl;
            return 2;
        }
        args = args.mid(2);
    }
    if (args.size() != 1) {
        err << "uso: efd_verificar [--tipo PC|II|IF] <arquivo>" << Qt::endl;
        return 2;
    }
    QFile arquivo(args[0]);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        err << "não foi possível ler " << args[0] << ": " << arquivo.errorString() << Qt::endl;
        return 2;
    }
    const QByteArray bytes = arquivo.readAll();

    // Bytes and line ends.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        v.faltas << QStringLiteral("a última linha não termina com LF");
    QList<QByteArray> brutas = bytes.split('\n');
    if (!brutas.isEmpty() && brutas.last().isEmpty())
        brutas.removeLast();
    QStringList linhas;
    QStringList regs;
    for (int i = 0; i < brutas.size(); ++i) {
        const QByteArray& b = brutas[i];
        for (const char c : b) {
            const uchar u = uchar(c);
            if (u == '\r')
                v.Falta(i + 1, QStringLiteral("-"), QStringLiteral("CR no fim de linha"));
            else if (u >= 0x80 && u <= 0x9F)
                v.Falta(i + 1, QStringLiteral("-"),
                        QStringLiteral("byte 0x%1 fora do ISO-8859-1").arg(int(u), 2, 16));
        }
        const QString l = QString::fromLatin1(b);
        linhas << l;
        regs << l.section(QLatin1Char('|'), 1, 1);
    }
    if (regs.contains(QStringLiteral("0000"))) {
        const QString cv =
            linhas[regs.indexOf(QStringLiteral("0000"))].section(QLatin1Char('|'), 2, 2);
        v.versao = NumeroVersao(cv);
    }

    // Framing and field counts; lines per record type and per block.
    QMap<QString, qint64> porRegistro;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& l = linhas[i];
        const QString& reg = regs[i];
        if (!l.startsWith(QLatin1Char('|')) || !l.endsWith(QLatin1Char('|')) || l.size() < 2) {
            v.Falta(i + 1, reg, QStringLiteral("linha sem os delimitadores \"|\""));
            continue;
        }
        ++porRegistro[reg];
        const int campos = int(l.count(QLatin1Char('|'))) - 1;
        const QList<int> esperado = v.Campos(reg);
        if (esperado.isEmpty())
            v.Falta(i + 1, reg, QStringLiteral("registro desconhecido neste tipo de arquivo"));
        else if (!esperado.contains(campos))
            v.Falta(i + 1, reg,
                    QStringLiteral("%1 campos, esperados %2").arg(campos).arg(esperado.last()));
    }

    // Blocks: contiguous, opened by x001 and closed by x990.
    QHash<QChar, bool> vistos;
    for (int i = 0; i < regs.size();) {
        const QChar bloco = regs[i].isEmpty() ? QChar() : regs[i].at(0);
        int fim = i;
        while (fim < regs.size() && !regs[fim].isEmpty() && regs[fim].at(0) == bloco)
            ++fim;
        const QString x001 = QString(bloco) + QStringLiteral("001");
        const QString x990 = QString(bloco) + QStringLiteral("990");
        if (vistos.contains(bloco))
            v.Falta(i + 1, regs[i], QStringLiteral("bloco %1 fora de ordem").arg(bloco));
        vistos.insert(bloco, true);
        int abre = i;
        if (bloco == QLatin1Char('0') && regs[abre] == QLatin1String("0000"))
            ++abre;
        int fecha = fim - 1;
        if (bloco == QLatin1Char('9') && regs[fecha] == QLatin1String("9999"))
            --fecha;
        if (abre >= fim || regs[abre] != x001) {
            v.Falta(i + 1, regs[i],
                    QStringLiteral("bloco %1 sem o registro %2").arg(bloco).arg(x001));
        } else if (fecha <= abre || regs[fecha] != x990) {
            v.Falta(fim, regs[fim - 1],
                    QStringLiteral("bloco %1 sem o registro %2").arg(bloco).arg(x990));
        } else {
            const bool corpo = fecha - abre > 1;
            const QString ind = linhas[abre].section(QLatin1Char('|'), 2, 2);
            if (ind != (corpo ? QLatin1String("0") : QLatin1String("1")))
                v.Falta(abre + 1, x001,
                        QStringLiteral("IND_MOV %1 com %2 registros no bloco")
                            .arg(ind)
                            .arg(fecha - abre - 1));
            const QString qtd = linhas[fecha].section(QLatin1Char('|'), 2, 2);
            if (qtd != QString::number(fim - i))
                v.Falta(fecha + 1, x990,
                        QStringLiteral("QTD_LIN %1, o bloco tem %2 linhas").arg(qtd).arg(fim - i));
        }
        i = fim;
    }

    // Block 9's counts.
    QMap<QString, int> linha9900;
    for (int i = 0; i < linhas.size(); ++i) {
        if (regs[i] != QLatin1String("9900"))
            continue;
        const QString reg = linhas[i].section(QLatin1Char('|'), 2, 2);
        const QString qtd = linhas[i].section(QLatin1Char('|'), 3, 3);
        if (linha9900.contains(reg))
            v.Falta(i + 1, reg, QStringLiteral("mais de um registro 9900"));
        linha9900.insert(reg, i + 1);
        if (qtd != QString::number(porRegistro.value(reg)))
            v.Falta(i + 1, reg,
                    QStringLiteral("9900 informa %1, o arquivo tem %2")
                        .arg(qtd)
                        .arg(porRegistro.value(reg)));
    }
    for (auto it = porRegistro.cbegin(); it != porRegistro.cend(); ++it)
        if (!linha9900.contains(it.key()))
            v.Falta(0, it.key(), QStringLiteral("sem registro 9900"));
    const int i9990 = int(regs.indexOf(QStringLiteral("9990")));
    if (i9990 >= 0) {
        const int bloco9 = int(regs.size() - regs.indexOf(QStringLiteral("9001")));
        if (linhas[i9990].section(QLatin1Char('|'), 2, 2) != QString::number(bloco9))
            v.Falta(i9990 + 1, QStringLiteral("9990"),
                    QStringLiteral("QTD_LIN_9 difere das %1 linhas do bloco 9").arg(bloco9));
    }
    if (regs.isEmpty() || regs.last() != QLatin1String("9999"))
        v.Falta(int(regs.size()), QStringLiteral("9999"),
                QStringLiteral("ausente ou não é a última linha"));
    else if (linhas.last().section(QLatin1Char('|'), 2, 2) != QString::number(linhas.size()))
        v.Falta(int(linhas.size()), QStringLiteral("9999"),
                QStringLiteral("QTD_LIN difere das %1 linhas do arquivo").arg(linhas.size()));

    for (const QString& f : std::as_const(v.faltas))
        err << f << Qt::endl;
    if (!v.faltas.isEmpty())
        return 1;
    out << "arquivo sem falhas de estrutura: " << linhas.size() << " linhas" << Qt::endl;
    return 0;
}
