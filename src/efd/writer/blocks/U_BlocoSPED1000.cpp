/*
 * Writes block 1 of an EFD file, whose records depend on the file kind, the layout version and
 * whether extemporaneous information is asked for. Processar goes through the records in file
 * order; most writers give a layout, a query and, where there are details, a child writer to
 * GerarRegistro, which writes a row and runs the child before the next row. Calls thus nest, as
 * from 1100 to 1101 to 1102. State passes between them through members: a 1101 row leaves its
 * establishment, participant and document keys for the records written after it. 1990 comes last
 * and hands over the counts.
 */
#include "U_BlocoSPED1000.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_LayOutSPEDBloco1.h"
#include "U_LayOutSPEDBlocoA.h"
#include "U_TiposFiscais.h"

namespace {

const QString kPasso1 = QStringLiteral("Bloco 1 - ");

}  // namespace

TBlocoSPED1000::TBlocoSPED1000(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSPEDEscrita(ConexaoServidor, parent) {}

bool TBlocoSPED1000::VersaoComIndicadores() const {
    // Version codes are numbers: "10" and "010" come after "6".
    return NumeroVersao(Versao) >= 6;
}

void TBlocoSPED1000::Passo(const char* Registro, TFilhos Gerar) {
    AtualizarPontoProcessamento(kPasso1 + QLatin1String(Registro));
    (this->*Gerar)();
}

void TBlocoSPED1000::Processar() {
    TBlocoSPED::Processar();
    const bool contribuicoes = TipoProcessamentoSPED == tpsPisCofins;
    // Leaving before 1001 means that any other kind gets neither the opening nor the closing
    // record of the block.
    if (!contribuicoes && TipoProcessamentoSPED != tpsIcmsIpi &&
        TipoProcessamentoSPED != tpsContimatic)
        return;
    Passo("001", &TBlocoSPED1000::GerarRegistro1001);
    // EFD Contribuições has 1010 in every version, the other kinds from 6 on. An ICMS/IPI file of
    // version "005" therefore goes through steps 001, 800, 809 and 990 only.
    if (contribuicoes || VersaoComIndicadores())
        Passo("010", &TBlocoSPED1000::GerarRegistro1010);
    // The administrative processes (1020) are a record of EFD Contribuições alone.
    if (contribuicoes)
        Passo("020", &TBlocoSPED1000::GerarRegistro1020);
    if (contribuicoes) {
        Passo("100", &TBlocoSPED1000::GerarRegistro1100);
        // Without this flag 1200 and 1600 are skipped, and so are the details of 1100 and 1500; no
        // 1101 row then changes the keys the block received.
        if (GeraInfExtemporanea)
            Passo("200", &TBlocoSPED1000::GerarRegistro1200);
        Passo("300", &TBlocoSPED1000::GerarRegistro1300);
        Passo("500", &TBlocoSPED1000::GerarRegistro1500);
        if (GeraInfExtemporanea)
            Passo("600", &TBlocoSPED1000::GerarRegistro1600);
        Passo("700", &TBlocoSPED1000::GerarRegistro1700);
    }
    Passo("800", &TBlocoSPED1000::GerarRegistro1800);
    // Announced for each kind, but GerarRegistro1809 returns at once outside EFD Contribuições.
    Passo("809", &TBlocoSPED1000::GerarRegistro1809);
    // Consolidated receipts: an EFD Contribuições taxpayer taxed cumulatively by cash or accrual.
    if (contribuicoes && IndIncidenciaTributaria == titCumulativo &&
        (IndRegimeCumulativo == titRegimeCaixa || IndRegimeCumulativo == titRegimeCompetencia))
        Passo("900", &TBlocoSPED1000::GerarRegistro1900);
    Passo("990", &TBlocoSPED1000::GerarRegistro1990);
}

void TBlocoSPED1000::GerarRegistro1001() {
    // Held until the body shows: the indicator written is the body's.
    auto lout = CriarLayout<TLayOutSPED1001>(tpsPisCofins);
    AbrirBloco(LinhaPadrao(*lout));
    SomarRegistro9900(QStringLiteral("1001"), 1);
}

// Children add their counts before the parent does: two 1100 rows with three 1101 rows each add 3
// and 3 under 1101, then 2 under 1100. Sempre makes the query run in a file without movement too.
// The layout is owned here until the walk ends, and each child builds its own.
qint64 TBlocoSPED1000::GerarRegistro(std::unique_ptr<TLayOutSPED> Layout, const QString& Registro,
                                     const QString& Sql, TFilhos Filhos, bool Sempre) {
    const qint64 linhas = Percorrer(
        Sql, *Layout,
        [&](TClientDataSet& ds) {
            // The parent's line must go out before its children run, because a detail belongs to
            // the line it follows.
            GravarLinha(Layout->Exportarlinha(&ds));
            if (Registro == QLatin1String("1101")) {
                // The extemporaneous item keys its own details and every later step of the
                // block.
                CodEstabelecimento = ds.FieldByName(QStringLiteral("CNPJ"))->AsString();
                CodParticipante = ds.FieldByName(QStringLiteral("COD_PART"))->AsString();
                cod_fdocto_fiscal = ds.FieldByName(QStringLiteral("COD_DOC"))->AsString();
                // Passing through an integer evens out the flag: "01" becomes "1", and empty or
                // non-numeric text becomes "0".
                flg_docto_fiscal =
                    QString::number(ds.FieldByName(QStringLiteral("FLG_DOC"))->AsString().toInt());
            }
            if (Filhos != nullptr)
                (this->*Filhos)();
        },
        Sempre);
    if (linhas > 0)
        SomarRegistro9900(Registro, linhas);
    return linhas;
}

// EFD Contribuições takes the general path through GerarRegistro. The other kinds walk the rows
// here, because the answers in each row are also read after its line is written.
void TBlocoSPED1000::GerarRegistro1010() {
    // The indicators (ICMS/IPI) or the judicial processes (Contribuições) are asked for also in
    // a file without movement.
    if (TipoProcessamentoSPED == tpsPisCofins) {
        GerarRegistro(
            CriarLayout<TLayOutSPED1010>(TipoProcessamentoSPED), QStringLiteral("1010"),
            SQLRegistro1010(CodContribuinte, DataInicial, Versao, TipoBD(), TipoProcessamentoSPED),
            nullptr, true);
        return;
    }
    // The answers stored for the month. None of the records they ask for is written here: each
    // "S" is named in the request's closing message.
    static const struct {
        const char* campo;
        const char* registro;
    } kIndicadores[] = {{"IND_EXP", "1100"},   {"IND_CCR", "1200"},  {"IND_COMB", "1300"},
                        {"IND_USINA", "1390"}, {"IND_VA", "1400"},   {"IND_EE", "1500"},
                        {"IND_CART", "1600"},  {"IND_FORM", "1700"}, {"IND_AER", "1800"}};
    auto lout = CriarLayout<TLayOutSPED1010>(TipoProcessamentoSPED);
    const qint64 linhas = Percorrer(
        SQLRegistro1010Indicadores(CodContribuinte, CodEstabelecimento, DataFinal, TipoBD()), *lout,
        [&](TClientDataSet& ds) {
            GravarLinha(lout->Exportarlinha(&ds));
            if (Saida == nullptr)
                return;
            // IND_COMB answered "S" gives the note: registro 1300 (respondido "S" em IND_COMB do
            // registro 1010). Only an exact capital S counts, and a column the query does not
            // bring is passed over.
            for (const auto& i : kIndicadores) {
                const TField* f = ds.FindField(QLatin1String(i.campo));
                if (f != nullptr && f->AsString() == QLatin1String("S"))
                    Saida->AnotarForaDoArquivo(
                        QStringLiteral("registro %1 (respondido \"S\" em %2 do registro 1010)")
                            .arg(QLatin1String(i.registro), QLatin1String(i.campo)));
            }
        },
        true);
    if (linhas > 0)
        SomarRegistro9900(QStringLiteral("1010"), linhas);
}

void TBlocoSPED1000::GerarRegistro1020() {
    GerarRegistro(CriarLayout<TLayOutSPED1020>(tpsPisCofins), QStringLiteral("1020"),
                  SQLRegistro1020(CodContribuinte, DataInicial, Versao, TipoBD(), tpsPisCofins));
}

// The 1101 details hang from each 1100 row only when extemporaneous information is asked for; 1500
// treats 1501 the same way.
void TBlocoSPED1000::GerarRegistro1100() {
    GerarRegistro(CriarLayout<TLayOutSPED1100>(TipoProcessamentoSPED), QStringLiteral("1100"),
                  SQLRegistro1100A(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                   Versao, TipoBD(), tpsPisCofins),
                  GeraInfExtemporanea ? &TBlocoSPED1000::GerarRegistro1101 : nullptr);
}

// The query text is built before the walk starts, so the establishment that each 1101 row sets
// does not affect the rows of this walk still to come.
void TBlocoSPED1000::GerarRegistro1101() {
    GerarRegistro(CriarLayout<TLayOutSPED1101>(tpsPisCofins), QStringLiteral("1101"),
                  SQLRegistro1101(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                  Versao, TipoBD(), tpsPisCofins),
                  &TBlocoSPED1000::GerarRegistro1102);
}

// Uses the keys set by the 1101 row just written, so it has to run as that row's child.
void TBlocoSPED1000::GerarRegistro1102() {
    GerarRegistro(
        CriarLayout<TLayOutSPED1102>(tpsPisCofins), QStringLiteral("1102"),
        SQLRegistro1102(CodContribuinte, CodEstabelecimento, CodParticipante, cod_fdocto_fiscal,
                        flg_docto_fiscal, DataInicial, DataFinal, Versao, TipoBD(), tpsPisCofins));
}

void TBlocoSPED1000::GerarRegistro1200() {
    GerarRegistro(CriarLayout<TLayOutSPED1200>(tpsPisCofins), QStringLiteral("1200"),
                  SQLRegistro1200(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                  Versao, TipoBD(), tpsPisCofins),
                  &TBlocoSPED1000::GerarRegistro1210);
}

// The participant and document keys do not come from the 1200 row: they are those of the last 1101
// row or, if there was none, those the block received.
void TBlocoSPED1000::GerarRegistro1210() {
    GerarRegistro(
        CriarLayout<TLayOutSPED1210>(tpsPisCofins), QStringLiteral("1210"),
        SQLRegistro1210(CodContribuinte, CodEstabelecimento, CodParticipante, cod_fdocto_fiscal,
                        flg_docto_fiscal, DataInicial, DataFinal, Versao, TipoBD(), tpsPisCofins));
    // 1220 is a sibling of 1210, not its child: it runs once per 1200 row, after all the 1210
    // lines and even when there are none.
    GerarRegistro1220();
}

void TBlocoSPED1000::GerarRegistro1220() {
    GerarRegistro(
        CriarLayout<TLayOutSPED1220>(tpsPisCofins), QStringLiteral("1220"),
        SQLRegistro1220(CodContribuinte, CodEstabelecimento, CodParticipante, cod_fdocto_fiscal,
                        flg_docto_fiscal, DataInicial, DataFinal, Versao, TipoBD(), tpsPisCofins));
}

void TBlocoSPED1000::GerarRegistro1300() {
    // The withholdings of every establishment of the taxpayer.
    GerarRegistro(CriarLayout<TLayOutSPED1300>(tpsPisCofins), QStringLiteral("1300"),
                  SQLRegistro1300(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                  Versao, TipoBD(), tpsPisCofins));
}

void TBlocoSPED1000::GerarRegistro1500() {
    GerarRegistro(CriarLayout<TLayOutSPED1500>(TipoProcessamentoSPED), QStringLiteral("1500"),
                  SQLRegistro1500A(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                   Versao, TipoBD(), tpsPisCofins),
                  GeraInfExtemporanea ? &TBlocoSPED1000::GerarRegistro1501 : nullptr);
}

void TBlocoSPED1000::GerarRegistro1501() {
    GerarRegistro(CriarLayout<TLayOutSPED1501>(tpsPisCofins), QStringLiteral("1501"),
                  SQLRegistro1501(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                  Versao, TipoBD(), tpsPisCofins),
                  &TBlocoSPED1000::GerarRegistro1502);
}

void TBlocoSPED1000::GerarRegistro1502() {
    // Keyed by the last 1101 row's document (or the keys the block received).
    GerarRegistro(
        CriarLayout<TLayOutSPED1502>(tpsPisCofins), QStringLiteral("1502"),
        SQLRegistro1502(CodContribuinte, CodEstabelecimento, CodParticipante, cod_fdocto_fiscal,
                        flg_docto_fiscal, DataInicial, DataFinal, Versao, TipoBD(), tpsPisCofins));
}

void TBlocoSPED1000::GerarRegistro1600() {
    // Its details (1610, 1620) are not kept: their queries give no row.
    GerarRegistro(CriarLayout<TLayOutSPED1600>(tpsPisCofins), QStringLiteral("1600"),
                  SQLRegistro1600(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                  Versao, TipoBD(), tpsPisCofins));
}

void TBlocoSPED1000::GerarRegistro1700() {
    GerarRegistro(CriarLayout<TLayOutSPED1700>(tpsPisCofins), QStringLiteral("1700"),
                  SQLRegistro1700(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                  Versao, TipoBD(), tpsPisCofins));
}

void TBlocoSPED1000::GerarRegistro1809() {
    if (TipoProcessamentoSPED != tpsPisCofins)
        return;
    // One text both selects the record in the query and keys its count, so the two cannot differ.
    const QString registro = TiposFiscais::TipoBlocoRefPisToString(tbrp1809);
    GerarRegistro(
        CriarLayout<TLayOutSPEDRegProcRef>(tpsPisCofins), registro,
        SQLRegistroProcRef(CodContribuinte, CodEstabelecimento, registro, TipoProcessamentoSPED,
                           DataInicial, DataFinal, Versao, TipoBD()));
}

// Processar decides whether this record applies; nothing is checked here, so another caller would
// have to test the regime itself.
void TBlocoSPED1000::GerarRegistro1900() {
    GerarRegistro(CriarLayout<TLayOutSPED1900>(tpsPisCofins), QStringLiteral("1900"),
                  SQLRegistro1900(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                  Versao, TipoBD(), tpsPisCofins));
}

void TBlocoSPED1000::GerarRegistro1990() {
    auto lout = CriarLayout<TLayOutSPED1990>(tpsPisCofins);
    GravarRegistroEncerramento(*lout, QLatin1Char('1'));
    // 1990 is counted before the hand-over, so its own line is included in the counts for block 9.
    SomarRegistro9900(QStringLiteral("1990"), 1);
    DescarregarRegistros9900();
}
