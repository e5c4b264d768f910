// Speed of the register books' line suppression: a book of 20,000 lines (documents of one to
// three lines) laid out through the register-book holder, whose print-time hooks hide a
// document's columns after its first line, against the same template and data laid out with no
// hook (limit: 1.5x). Each figure is the best of a few runs after a warm-up run, the two sides
// run in turns. Exit status 1 when the limit is exceeded.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_ModeloRelatorio.h"
#include "U_RelViewLivroRegistrosEntSai.h"

namespace {

constexpr int kLinhas = 20000;
constexpr int kRepeticoes = 5;  // the first is the warm-up

// The data band takes its rows from RDS_Entradas, the name both sides later pass to
// VincularDataSet, so the two must change together. The eight document columns, mDtEnt to
// mValContabil, carry a nome. CFOP, BASE, ALIQ and IMPOSTO, which belong to a single line, have
// none. Each quoted field must exist in the dataset that Preencher builds.
const char kModelo[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relatorio formato="1" titulo="Livro Registro de Entradas">
  <Pagina tamanho="A4" orientacao="paisagem"/>
  <Banda tipo="CabecalhoPagina" altura="12">
    <Texto x="0" y="0" largura="277" altura="6" tamanho="11" negrito="sim">REGISTRO DE ENTRADAS</Texto>
    <Texto x="200" y="6" largura="77" altura="4" alinhamento="direita">Folha: [PAGINA#|000]</Texto>
  </Banda>
  <Banda tipo="Dados" dataset="RDS_Entradas" altura="4.5">
    <Texto nome="mDtEnt" x="0" y="0" largura="18" altura="4" tamanho="7">[RDS_Entradas."DTA_ENT"]</Texto>
    <Texto nome="mEsp" x="19" y="0" largura="8" altura="4" tamanho="7">[RDS_Entradas."ESPECIE"]</Texto>
    <Texto nome="mSer" x="28" y="0" largura="8" altura="4" tamanho="7">[RDS_Entradas."SERIE"]</Texto>
    <Texto nome="mNumero" x="37" y="0" largura="16" altura="4" tamanho="7">[RDS_Entradas."NUMERO"]</Texto>
    <Texto nome="mDtDoc" x="54" y="0" largura="18" altura="4" tamanho="7">[RDS_Entradas."DTA_DOC"]</Texto>
    <Texto nome="mCodEmit" x="73" y="0" largura="30" altura="4" tamanho="7">[RDS_Entradas."EMITENTE"]</Texto>
    <Texto nome="mUF" x="104" y="0" largura="6" altura="4" tamanho="7">[RDS_Entradas."UF"]</Texto>
    <Texto nome="mValContabil" x="111" y="0" largura="25" altura="4" tamanho="7" alinhamento="direita">[RDS_Entradas."CONTABIL"|#,##0.00]</Texto>
    <Texto x="137" y="0" largura="12" altura="4" tamanho="7">[RDS_Entradas."CFOP"]</Texto>
    <Texto x="150" y="0" largura="25" altura="4" tamanho="7" alinhamento="direita">[RDS_Entradas."BASE"|#,##0.00]</Texto>
    <Texto x="176" y="0" largura="10" altura="4" tamanho="7" alinhamento="direita">[RDS_Entradas."ALIQ"|#,##0.00]</Texto>
    <Texto x="187" y="0" largura="25" altura="4" tamanho="7" alinhamento="direita">[RDS_Entradas."IMPOSTO"|#,##0.00]</Texto>
  </Banda>
</Relatorio>)";

// Defines the fields, creates the dataset, then appends documents until kLinhas rows are in.
// DTA_ENT and DTA_DOC are text here, so they print exactly as written.
void Preencher(TClientDataSet& ds) {
    for (const char* c :
         {"DTA_ENT", "ESPECIE", "SERIE", "NUMERO", "DTA_DOC", "EMITENTE", "UF", "CFOP"})
        ds.FieldDefs().Add(QString::fromLatin1(c), ftString, 20);
    for (const char* c : {"CONTABIL", "BASE", "ALIQ", "IMPOSTO"})
        ds.FieldDefs().Add(QString::fromLatin1(c), ftFloat);
    ds.CreateDataSet();
    int documento = 0;
    // The header has no increment: the inner loop advances i, and every document has at least one
    // line, so the loop ends.
    for (int i = 0; i < kLinhas;) {
        ++documento;
        // Documents 1, 2 and 3 get 2, 3 and 1 lines, six for each run of three. 9,999 documents
        // thus make 19,998 lines and document 10,000 adds the last two, so 20,000 ends on a whole
        // document.
        const int linhas = 1 + documento % 3;
        // The day stays between 01 and 28, valid in any February: document 27 gives 28/02/2024 and
        // document 28 gives 01/02/2024.
        const QString data =
            QStringLiteral("%1/02/2024").arg(1 + documento % 28, 2, 10, QLatin1Char('0'));
        // The second condition stops at exactly kLinhas rows, cutting the last document short if
        // the total is changed to one that does not fit.
        for (int l = 0; l < linhas && i < kLinhas; ++l, ++i) {
            ds.Append();
            ds.FieldByName(QStringLiteral("DTA_ENT"))->SetAsString(data);
            ds.FieldByName(QStringLiteral("ESPECIE"))->SetAsString(QStringLiteral("NF"));
            ds.FieldByName(QStringLiteral("SERIE"))->SetAsString(QStringLiteral("1"));
            ds.FieldByName(QStringLiteral("NUMERO"))->SetAsString(QString::number(documento));
            ds.FieldByName(QStringLiteral("DTA_DOC"))->SetAsString(data);
            ds.FieldByName(QStringLiteral("EMITENTE"))
                ->SetAsString(QStringLiteral("11222333000181"));
            ds.FieldByName(QStringLiteral("UF"))->SetAsString(QStringLiteral("SP"));
            // The CFOP changes inside a document: its lines read 1102, 1403, 1102.
            ds.FieldByName(QStringLiteral("CFOP"))
                ->SetAsString(l % 2 ? QStringLiteral("1403") : QStringLiteral("1102"));
            // Depends on the document alone, so it repeats on all its lines, while BASE below
            // grows with the line.
            ds.FieldByName(QStringLiteral("CONTABIL"))->SetAsFloat(1000.0 + documento);
            ds.FieldByName(QStringLiteral("BASE"))->SetAsFloat(500.0 + l);
            ds.FieldByName(QStringLiteral("ALIQ"))->SetAsFloat(18.0);
            ds.FieldByName(QStringLiteral("IMPOSTO"))->SetAsFloat(90.0);
            ds.Post();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is built, so this must come first.
    // A value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TClientDataSet dados;
    Preencher(dados);
    // Parsed once, outside both timers, and given to both sides.
    const TModeloRelatorio modelo =
        TModeloRelatorio::CarregarXml(QByteArray(kModelo), QStringLiteral("livro"), QString());

    // Minus one means no figure yet, since 0 is a possible elapsed time in whole milliseconds.
    qint64 comGancho = -1;
    qint64 semGancho = -1;
    std::size_t paginas = 0;
    // Round 0 is run but not recorded, which leaves four timed runs for each side.
    for (int r = 0; r < kRepeticoes; ++r) {
        {
            // A new holder each round, so nothing it keeps carries over. Creating and binding it
            // stay outside the timer, as on the other side.
            TF_RelViewLivroRegistrosEntSai view;
            view.RPT_RegistrosEntSai.DefinirModelo(modelo);
            view.VincularDataSet(QStringLiteral("RDS_Entradas"), &dados);
            QElapsedTimer t;
            t.start();
            const TRelatorioPreparado p = view.Diagramar();
            const qint64 ms = t.elapsed();
            paginas = p.Paginas.size();
            if (r > 0)
                comGancho = comGancho < 0 ? ms : std::min(comGancho, ms);
        }
        {
            // The same model and rows on a plain TRelatorio, without the holder and its hooks.
            TRelatorio relatorio;
            relatorio.DefinirModelo(modelo);
            relatorio.VincularDataSet(QStringLiteral("RDS_Entradas"), &dados);
            QElapsedTimer t;
            t.start();
            const TRelatorioPreparado p = relatorio.Preparar();
            const qint64 ms = t.elapsed();
            if (r > 0)
                semGancho = semGancho < 0 ? ms : std::min(semGancho, ms);
        }
    }
    // The floor of 1 avoids a division by zero when the plain layout takes under a millisecond.
    const double razao = double(comGancho) / double(std::max<qint64>(semGancho, 1));
    std::printf(
        "livro de %d linhas, %zu páginas: com supressão %lld ms, sem %lld ms, razão %.2f "
        "(limite 1.50)\n",
        kLinhas, paginas, static_cast<long long>(comGancho), static_cast<long long>(semGancho),
        razao);
    return razao <= 1.5 ? 0 : 1;
}
