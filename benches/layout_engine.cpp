// The record layout engine against plain work on the same data:
// - parsing 200,000 lines of 50 fields against decoding them, splitting at "|" and converting
//   each numeric field (limit 4x);
// - exporting them against one buffered Windows-1252 write of the same lines already formatted
//   (limit 3x);
// - storing 50,000 lines without batches (grouped, a savepoint per line) against COPY of the
//   same rows into the same table (limit 2x).
// Each part runs a warm-up round, then its measured rounds; a round times the engine and the
// reference back to back (which goes first alternates), parsing and export in ten slices of
// 20,000 lines each side in turn, so that the load of a shared machine weighs on both alike.
// The figure is the median of the rounds' ratios, printed with their spread and every round's
// ratio.
// BENCH_SO_EXPORTAR=1 or BENCH_SO_GRAVAR=1 runs that part alone (for profiling).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BancoBench.h"
#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_DM_Dados.h"
#include "U_DialetoSQL.h"
#include "U_Formatacao.h"
#include "U_ImportaExportaBase.h"
#include "U_InclusaoPorCopia.h"
#include "U_LayoutBase.h"

namespace {

// Must stay a multiple of kFatias: the slice size is an integer division, and a remainder would
// leave the last lines unparsed.
constexpr int kLinhasLeitura = 200000;
constexpr int kCampos = 50;
constexpr int kLinhasGravacao = 50000;
constexpr int kRodadas = 5;          // measured rounds of parsing and export
constexpr int kRodadasGravacao = 7;  // measured rounds of storing (each is short)
// A round of parsing or export goes in slices of the lines, engine and reference in turn, so
// that both sides of a round see the same moments of the machine's load.
constexpr int kFatias = 10;
constexpr int kLinhasFatia = kLinhasLeitura / kFatias;

// Field i (1-based) of the wide layout: a record code, then text, integer, currency, float and
// date in turn.
TTipoCampoLayout TipoCampo(int i) {
    // Field 1 needs its own case because 1 % 5 would pick tclInteger. After it the cycle gives 5
    // text, 6 integer, 7 currency, 8 float, 9 date, 10 text again.
    if (i == 1)
        return tclString;
    static const TTipoCampoLayout ciclo[] = {tclString, tclInteger, tclCurrency, tclDouble,
                                             tclDate};
    return ciclo[i % 5];
}

class TLayoutLargo : public TLayoutBase {
  protected:
    // Declares the fields through TipoCampo, the same function that LinhaLarga and ParseReferencia
    // use, so layout, test data and reference agree on each field's type. The longest text,
    // "Descrição ação 199999-50", has 24 characters and fits the size of 30.
    void DefinirCampos() override {
        TLayoutBase::DefinirCampos();
        for (int i = 1; i <= kCampos; ++i) {
            const TTipoCampoLayout t = TipoCampo(i);
            const int tamanho = t == tclString ? 30 : (t == tclDate ? 0 : 15);
            const int decimais = t == tclCurrency ? 2 : (t == tclDouble ? 4 : 0);
            AdicionarCampo(i, QStringLiteral("C%1").arg(i), QString(), t, tamanho, decimais, 0, 0,
                           QString(), false, QString(), opDireita, false);
        }
    }
};

// Builds line n deterministically, so every run parses the same data. With n = 25, field 7 is
// "25,07" and field 8 is "8,0025"; the zero padding matters, as "25,7" would be another amount.
// The accented text puts bytes outside ASCII through the decoder.
QByteArray LinhaLarga(int n) {
    QString linha;
    for (int i = 1; i <= kCampos; ++i) {
        if (i > 1)
            linha += u'|';
        switch (TipoCampo(i)) {
            case tclInteger:
                linha += QString::number(n * 7 + i);
                break;
            case tclCurrency:
                linha +=
                    QStringLiteral("%1,%2").arg(n % 100000).arg(i % 100, 2, 10, QLatin1Char('0'));
                break;
            case tclDouble:
                linha += QStringLiteral("%1,%2").arg(i).arg(n % 10000, 4, 10, QLatin1Char('0'));
                break;
            case tclDate:
                linha += DateToStr(QDate(2024, 1, 1).addDays((n + i) % 365));
                break;
            default:
                linha += i == 1 ? QStringLiteral("R100")
                                : QStringLiteral("Descrição ação %1-%2").arg(n).arg(i);
                break;
        }
    }
    QStringEncoder enc("windows-1252");
    return enc.encode(linha);
}

double Ms(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// ---- parsing

// Parses the lines of one slice.
double Parse(const std::vector<QByteArray>& linhas, int fatia) {
    // The layout and the decoder are made before the clock starts, so a slice pays only for
    // decoding and importing.
    auto l = TLayoutBase::Criar<TLayoutLargo>();
    l->SetTipoSeparadorCampos(QStringLiteral("|"));
    QStringDecoder dec("windows-1252");
    QElapsedTimer t;
    t.start();
    // Slice 3, for example, covers indexes 60,000 to 79,999; the line number handed to the layout
    // is 1-based.
    for (int n = fatia * kLinhasFatia; n < (fatia + 1) * kLinhasFatia; ++n) {
        l->ImportarLinha(dec.decode(linhas[std::size_t(n)]), n + 1);
        // Imported rows pile up in the layout's dataset, so it is emptied every 1,000 lines to
        // keep memory level. The clearing counts as engine time.
        if ((n + 1) % 1000 == 0)
            l->DataSetLayOut()->EmptyDataSet();
    }
    return Ms(t);
}

// The plain counterpart of Parse. Adding each converted number to soma, which main prints, keeps
// the compiler from dropping the conversions as unused. Text and date fields are split off but not
// converted.
double ParseReferencia(const std::vector<QByteArray>& linhas, int fatia, qint64& soma) {
    QStringDecoder dec("windows-1252");
    QElapsedTimer t;
    t.start();
    for (int n = fatia * kLinhasFatia; n < (fatia + 1) * kLinhasFatia; ++n) {
        const QString linha = dec.decode(linhas[std::size_t(n)]);
        const QStringList valores = linha.split(u'|');
        for (int i = 0; i < valores.size(); ++i) {
            // split() counts from 0 and the layout's fields from 1.
            switch (TipoCampo(i + 1)) {
                case tclInteger:
                    soma += valores[i].toLongLong();
                    break;
                case tclCurrency:
                case tclDouble:
                    soma += Currency::FromString(valores[i]).Raw();
                    break;
                default:
                    break;
            }
        }
    }
    return Ms(t);
}

// ---- export

class TEscritorBench : public TImportaExportaBase {
  public:
    // The third argument picks the side: null formats each dataset row through the layout, a list
    // writes its ready lines. None of the pointers is owned, so all must outlive the writer.
    TEscritorBench(TLayoutBase* layout, TClientDataSet* dados, const QStringList* prontas)
        : TImportaExportaBase(nullptr), layout_(layout), dados_(dados), prontas_(prontas) {}

  protected:
    // Both sides write through EscreverLinha, so the ratio shows what walking the dataset and
    // formatting add. The count is tested only between full passes: 2,000 rows take ten passes to
    // reach exactly 20,000 lines, while a row count that does not divide 20,000 would overshoot.
    // The source must not be empty, or the loop would never end.
    void GerarConteudo() override {
        int escritas = 0;
        while (escritas < kLinhasFatia) {
            if (prontas_) {
                for (const QString& s : *prontas_) {
                    EscreverLinha(s);
                    ++escritas;
                }
                continue;
            }
            for (dados_->First(); !dados_->Eof(); dados_->Next()) {
                EscreverLinha(layout_->Exportarlinha(dados_));
                ++escritas;
            }
        }
    }

  private:
    TLayoutBase* layout_;
    TClientDataSet* dados_;
    const QStringList* prontas_;
};

// ---- storing

// A row of the storing bench's table; it hands its values over for the bulk copy.
class TLinhaBench : public TClasseNegocio, public TInclusaoPorCopia {
    Q_OBJECT
  public:
    // Gravar hands the layout only this class's staticMetaObject, and Qt can construct an object
    // from a meta-object only through an invokable constructor.
    Q_INVOKABLE explicit TLinhaBench(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("bench_layout"); }
    // Left empty so that no validation of this class adds to the storing time.
    void EfetuarPreValidacao() override {}
    // Reads the fields by position, so the column list has to follow the order in which
    // TLayoutGravacao declares them. QString::number writes a decimal point whatever the locale,
    // as SQL requires.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* ds) override {
        const auto f = [ds](int i) { return ds->Fields(i); };
        return QStringLiteral(
                   "insert into bench_layout (cod, nome, qtd, valor, fator, data) "
                   "values (") +
               TDialetoSQL::Texto(f(0)->AsString()) + u',' + TDialetoSQL::Texto(f(1)->AsString()) +
               u',' + QString::number(f(2)->AsInteger()) + u',' +
               TDialetoSQL::FloatToSQL(f(3)->AsFloat(), 2) + u',' +
               QString::number(f(4)->AsFloat(), 'g', 15) + u',' +
               FConexaoServidor->DataToSQL(f(5)->AsDate()) + u')';
    }
    // Names the columns for the values of ValoresInclusaoIntegracao, position by position. A
    // column added to one belongs in the other, in the INSERT above and in the table that main
    // creates.
    QStringList ColunasInclusaoIntegracao() const override {
        return {QStringLiteral("cod"),   QStringLiteral("nome"),  QStringLiteral("qtd"),
                QStringLiteral("valor"), QStringLiteral("fator"), QStringLiteral("data")};
    }
    QVariantList ValoresInclusaoIntegracao(TClientDataSet* ds) override {
        return {ds->Fields(0)->AsString(), ds->Fields(1)->AsString(), ds->Fields(2)->AsInteger(),
                ds->Fields(3)->Value(),    ds->Fields(4)->AsFloat(),  ds->Fields(5)->AsDate()};
    }
};

class TLayoutGravacao : public TLayoutBase {
  protected:
    // The order of these calls fixes both the place of each value in the line and the index used
    // by TLinhaBench, from 0 for COD to 5 for DATA.
    void DefinirCampos() override {
        TLayoutBase::DefinirCampos();
        AdicionarCampo(1, QStringLiteral("COD"), QString(), tclString, 20, 0, 0, 0, QString(),
                       false, QString(), opDireita, false);
        AdicionarCampo(2, QStringLiteral("NOME"), QString(), tclString, 60, 0, 0, 0, QString(),
                       false, QString(), opDireita, false);
        AdicionarCampo(3, QStringLiteral("QTD"), QString(), tclInteger, 0, 0, 0, 0, QString(),
                       false, QString(), opDireita, false);
        AdicionarCampo(4, QStringLiteral("VALOR"), QString(), tclCurrency, 15, 2, 0, 0, QString(),
                       false, QString(), opDireita, false);
        AdicionarCampo(5, QStringLiteral("FATOR"), QString(), tclDouble, 15, 4, 0, 0, QString(),
                       false, QString(), opDireita, false);
        AdicionarCampo(6, QStringLiteral("DATA"), QString(), tclDate, 0, 0, 0, 0, QString(), false,
                       QString(), opDireita, false);
    }
};

// The marker %1 occurs twice and the first arg() fills both. For n = 1234 the line starts
// "C1234|Registro número 1234|257|1234,34|12,1234|" and ends with the date 19 May 2024. COD
// carries n itself and so stays unique for the primary key.
QString LinhaGravacao(int n) {
    return QStringLiteral("C%1|Registro número %1|%2|%3,%4|%5,%6|%7")
        .arg(n)
        .arg(n % 977)
        .arg(n % 100000)
        .arg(n % 100, 2, 10, QLatin1Char('0'))
        .arg(n % 13)
        .arg(n % 10000, 4, 10, QLatin1Char('0'))
        .arg(DateToStr(QDate(2024, 1, 1).addDays(n % 365)));
}

double Gravar(TConexaoServidor& con, TZQConector& conector, const QStringList& linhas) {
    QElapsedTimer t;
    t.start();
    {
        // Created inside the timed block and destroyed at its end, so set-up and tear-down of the
        // layout count as engine time, unlike in Parse.
        auto l = TLayoutBase::Criar<TLayoutGravacao>();
        l->SetTipoSeparadorCampos(QStringLiteral("|"));
        l->SetClasseObjeto(&TLinhaBench::staticMetaObject);
        l->SetZQConector(&conector);
        int n = 0;
        for (const QString& s : linhas)
            l->ImportarLinha(s, ++n);
        // Has to come before the count and the clock are read, so that completing the storing is
        // part of what is measured.
        l->ConfirmarGravacao();
        // A run that lost lines would look faster than it is, so it ends the program instead of
        // giving a ratio.
        if (l->LinhasGravadas() != linhas.size()) {
            std::fprintf(stderr, "stored %lld of %lld\n", l->LinhasGravadas(),
                         qint64(linhas.size()));
            std::exit(2);
        }
    }
    (void)con;
    return Ms(t);
}

// The reference for Gravar. Splitting the lines and converting dates and decimals are inside the
// clock, because the engine also starts from the raw lines.
double Copiar(PGconn* pq, const QStringList& linhas) {
    QElapsedTimer t;
    t.start();
    PGresult* r = PQexec(pq, "COPY bench_layout (cod, nome, qtd, valor, fator, data) FROM STDIN");
    if (PQresultStatus(r) != PGRES_COPY_IN) {
        std::fprintf(stderr, "COPY: %s\n", PQerrorMessage(pq));
        std::exit(2);
    }
    PQclear(r);
    QByteArray bloco;
    for (const QString& s : linhas) {
        const QStringList v = s.split(u'|');
        const QDate d = StrToDate(v[5]);
        // COPY's text format wants tabs between columns, a newline per row and a decimal point, so
        // "1234,34" becomes "1234.34". The values of LinhaGravacao hold no tab, newline or
        // backslash, which is why nothing is escaped.
        bloco += (v[0] + u'\t' + v[1] + u'\t' + v[2] + u'\t' + QString(v[3]).replace(u',', u'.') +
                  u'\t' + QString(v[4]).replace(u',', u'.') + u'\t' +
                  d.toString(QStringLiteral("yyyy-MM-dd")) + u'\n')
                     .toUtf8();
        // Sends the rows in blocks of a little over 256 KiB, which avoids a call per row without
        // holding the whole load in memory.
        if (bloco.size() > 256 * 1024) {
            PQputCopyData(pq, bloco.constData(), int(bloco.size()));
            bloco.clear();
        }
    }
    PQputCopyData(pq, bloco.constData(), int(bloco.size()));
    // The null message ends the copy normally; a text here would make the server abort it.
    PQputCopyEnd(pq, nullptr);
    // The outcome of the whole COPY arrives only now, so a rejected row or a duplicate key shows
    // up here.
    r = PQgetResult(pq);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "COPY: %s\n", PQerrorMessage(pq));
        std::exit(2);
    }
    PQclear(r);
    // libpq accepts no new command on the session until PQgetResult has returned null, and the
    // next round truncates over this same session.
    while ((r = PQgetResult(pq)) != nullptr)
        PQclear(r);
    return Ms(t);
}

// Takes the vector by value so that sorting leaves the caller's rounds in their order. An even
// count averages the two middle values; the vector must not be empty.
double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Prints the part's figures; the median ratio of its rounds.
double Linha(const char* nome, const std::vector<double>& a, const std::vector<double>& b,
             double limite) {
    // Divides round by round and then takes the median, which may differ from the quotient of the
    // two medians printed. Engine 200, 330, 240 against reference 100, 110, 120 gives ratios 2, 3,
    // 2 and a median of 2, while 240 / 110 is 2.18. Both vectors need the same length.
    std::vector<double> razoes;
    for (std::size_t i = 0; i < a.size(); ++i)
        razoes.push_back(a[i] / b[i]);
    const double razao = Mediana(razoes);
    std::printf(
        "%s\n  engine:    %9.1f ms (median)\n  reference: %9.1f ms (median)\n"
        "  ratio:     %9.2f (median of %zu rounds, spread %.2f-%.2f; limit %.1f)\n  rounds:",
        nome, Mediana(a), Mediana(b), razao, razoes.size(),
        *std::min_element(razoes.begin(), razoes.end()),
        *std::max_element(razoes.begin(), razoes.end()), limite);
    for (const double r : razoes)
        std::printf(" %.2f", r);
    std::printf("\n");
    return razao;
}

// Runs the warm-up round and the measured ones; a round times its slices of both sides in
// turn (which side goes first alternates) and adds them up.
template <typename Motor, typename Referencia>
void Rodadas(int rodadas, int fatias, std::vector<double>& motor, std::vector<double>& referencia,
             Motor medirMotor, Referencia medirReferencia) {
    // The three parts share the same two vectors, so what the previous part left is dropped first.
    motor.clear();
    referencia.clear();
    // Round -1 is the warm-up: it runs like the others, but its times are not kept.
    for (int r = -1; r < rodadas; ++r) {
        double m = 0, ref = 0;
        for (int f = 0; f < fatias; ++f) {
            // Adding the slice number alternates the order inside a round as well; with a single
            // slice it changes from round to round. In the warm-up -1 % 2 is -1, not 1, so the
            // test compares with 0.
            if ((r + f) % 2 == 0) {
                m += medirMotor(f);
                ref += medirReferencia(f);
            } else {
                ref += medirReferencia(f);
                m += medirMotor(f);
            }
        }
        if (r >= 0) {
            motor.push_back(m);
            referencia.push_back(ref);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        QTemporaryDir pasta;
        // Set before the first layout or connection is created, so that what reads the variable
        // finds the temporary folder.
        qputenv("LEDRAVON_APP_DIR", pasta.path().toLocal8Bit());
        bool ok = true;

        // Parsing.
        const bool soGravar = qEnvironmentVariableIsSet("BENCH_SO_GRAVAR");
        std::vector<QByteArray> linhas;
        linhas.reserve(kLinhasLeitura);
        // The export part below always parses the first 2,000 lines, so even the storing-only mode
        // has to build that many.
        for (int n = 0; n < (soGravar ? 2000 : kLinhasLeitura); ++n)
            linhas.push_back(LinhaLarga(n));
        std::vector<double> motor, referencia;
        qint64 soma = 0;
        const bool soExportar = qEnvironmentVariableIsSet("BENCH_SO_EXPORTAR");
        if (!soExportar && !soGravar)
            Rodadas(
                kRodadas, kFatias, motor, referencia, [&](int f) { return Parse(linhas, f); },
                [&](int f) { return ParseReferencia(linhas, f, soma); });
        std::printf("layout_engine (%d lines of %d fields; checksum %lld)\n", kLinhasLeitura,
                    kCampos, soma);
        // The call stands to the left of &&, so the figures are printed and the limit checked even
        // after an earlier part has failed.
        if (!soExportar && !soGravar)
            ok = Linha("parse", motor, referencia, 4.0) <= 4.0 && ok;

        // Export: 2,000 parsed rows written round after round up to 200,000 lines.
        auto l = TLayoutBase::Criar<TLayoutLargo>();
        l->SetTipoSeparadorCampos(QStringLiteral("|"));
        QStringDecoder dec("windows-1252");
        // The dataset is not emptied here: these 2,000 rows are the source of every export round.
        for (int n = 0; n < 2000; ++n)
            l->ImportarLinha(dec.decode(linhas[std::size_t(n)]), n + 1);
        linhas.clear();
        linhas.shrink_to_fit();
        QStringList prontas;
        TClientDataSet* dados = l->DataSetLayOut();
        // The reference lines come from the engine's own formatting, so both sides write the same
        // text.
        for (dados->First(); !dados->Eof(); dados->Next())
            prontas << l->Exportarlinha(dados);
        // The writer is built and given its path before the clock starts; only ExportarArquivo is
        // timed.
        const auto exportar = [&](const QStringList* linhasProntas) {
            TEscritorBench esc(l.get(), dados, linhasProntas);
            esc.SetCaminhoArquivo(pasta.path() + u'/');
            esc.SetNomeArquivo(QStringLiteral("saida.txt"));
            QElapsedTimer t;
            t.start();
            esc.ExportarArquivo();
            return Ms(t);
        };
        if (!soGravar) {
            // The slice number is ignored because each call writes the same 20,000 lines; ten
            // calls make up the 200,000 of a round.
            Rodadas(
                kRodadas, kFatias, motor, referencia, [&](int) { return exportar(nullptr); },
                [&](int) { return exportar(&prontas); });
            ok = Linha("export", motor, referencia, 3.0) <= 3.0 && ok;
        }
        // Leaves before the database cluster is started. The result is 0 whatever the ratio, as
        // this mode serves profiling.
        if (soExportar)
            return 0;

        // Storing.
        TBancoBench banco;
        TConexaoServidorDBO con;
        banco.Conectar(con);
        TZQConector conector;
        // The connector keeps working on con, which is declared before it and so outlives it.
        conector.SetConexaoServidor(&con);
        // A second session, apart from con, used for creating and truncating the table and for the
        // COPY.
        PGconn* pq = banco.SessaoPq();
        Bench::Exigir(pq,
                      "create table bench_layout (cod varchar(20) not null, nome varchar(60), "
                      "qtd numeric(10), valor numeric(15,2), fator numeric(15,4), data date, "
                      "constraint pk_bench_layout primary key (cod))");
        QStringList gravacao;
        for (int n = 1; n <= kLinhasGravacao; ++n)
            gravacao << LinhaGravacao(n);
        Rodadas(
            kRodadasGravacao, 1, motor, referencia,
            [&](int) {
                // Without it the next round would repeat the same COD values and break the primary
                // key. TRUNCATE needs an exclusive lock, so con must hold no open transaction on
                // the table by now. It runs before Gravar starts its clock and is not measured.
                Bench::Exigir(pq, "truncate bench_layout");
                return Gravar(con, conector, gravacao);
            },
            [&](int) {
                Bench::Exigir(pq, "truncate bench_layout");
                return Copiar(pq, gravacao);
            });
        PQfinish(pq);
        std::printf("(%d lines stored)\n", kLinhasGravacao);
        const double razao = Linha("store (single mode) vs COPY", motor, referencia, 2.0);
        // The inverse of the ratio: 1.25 times the COPY's time is printed as 0.80x its rate.
        std::printf("  rate against COPY: %.2fx\n", 1.0 / razao);
        ok = razao <= 2.0 && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "layout_engine: %s\n", e.what());
        return 2;
    }
}

#include "layout_engine.moc"
