/*
 * Writes block F by walking the establishments returned by one query: each gets its F010 line,
 * then the record methods its regime selects, run while CodEstabelecimento holds that
 * establishment's CNPJ. F200 apart, the methods from F100 to F800 only pair a layout with a query
 * and hand both to GerarRegistro, which sends the rows to the file as it reads them. Counts gather
 * in the counter dataset of the base class while the block is written. GerarRegistroF990 must
 * therefore come last, since it closes the block and turns those counts into 9900 lines.
 */
#include "U_BlocoSPEDF000.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_LayOutSPEDBlocoA.h"
#include "U_LayOutSPEDBlocoF.h"

namespace {

// Common start of the progress texts; callers append the record number without its letter, as in
// "Bloco F - 010".
const QString kPassoF = QStringLiteral("Bloco F - ");

}  // namespace

TBlocoSPEDF000::TBlocoSPEDF000(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSPEDEscrita(ConexaoServidor, parent) {}

void TBlocoSPEDF000::Processar() {
    TBlocoSPED::Processar();
    AtualizarPontoProcessamento(kPassoF + QStringLiteral("010"));
    // F001 has no step of its own here: GerarRegistroF010 opens the block once its query has shown
    // whether there are establishments, so without this call the block would have no opening line.
    GerarRegistroF010();
    AtualizarPontoProcessamento(kPassoF + QStringLiteral("990"));
    // Runs also after an early return from GerarRegistroF010, so a block without movement still
    // gets its closing line.
    GerarRegistroF990();
}

void TBlocoSPEDF000::GerarRegistroF001(const QString& IndMov) {
    // Held until the body shows: the indicator written is the body's.
    auto lout = CriarLayout<TLayOutSPEDF001>(tpsPisCofins);
    // F001 has no query: its single row is filled in by hand and posted before Exportarlinha
    // formats it.
    TClientDataSet* ds = lout->DataSetLayOut();
    ds->Append();
    ds->FieldByName(QStringLiteral("IND_MOV"))->SetAsString(IndMov);
    ds->Post();
    AbrirBloco(lout->Exportarlinha(ds));
    SomarRegistro9900(QStringLiteral("F001"), 1);
}

void TBlocoSPEDF000::GerarRegistroF010() {
    auto lout = CriarLayout<TLayOutSPEDF010>(tpsPisCofins);
    {
        // dados lives only in this inner scope; the loop further down runs over the layout's own
        // rows.
        TClientDataSet dados;
        // Under the cash and accrual consolidations F500 and F550 take the coupons: an
        // establishment whose month holds coupons alone has its F010 too.
        const bool cupons =
            IndIncidenciaTributaria == titCumulativo &&
            (IndRegimeCumulativo == titRegimeCompetencia || IndRegimeCumulativo == titRegimeCaixa);
        // In a file without movement ConsultaRegistro gives the empty set, so dados comes back
        // empty and the block takes the IND_MOV "1" path below.
        AbrirRegistro(ConsultaRegistro(SQLRegistroF010(CodContribuinte, DataInicial, DataFinal,
                                                       Versao, TipoBD(), tpsPisCofins, cupons)),
                      *lout, dados);
        // Done before the early return, so the establishments are handed on even at specific
        // rates, when the block writes none of them. The pointer may be null, and then the list is
        // not kept.
        if (cdsEstabelecimento != nullptr)
            cdsEstabelecimento->CopiarDados(dados);
        // At specific rates the block carries nothing, whatever the period holds.
        if (dados.IsEmpty() || IndTipoContribuicaoApurada != tcaAlqBasica) {
            // The opening has to be handed over before leaving, because Processar still goes on to
            // F990. No F010 count is added on this path.
            GerarRegistroF001(QStringLiteral("1"));
            return;
        }
        // Must precede the first GravarLinha, which is what lets the held opening line out.
        GerarRegistroF001(QStringLiteral("0"));
        lout->ImportarDataSet(&dados, false);
    }
    // These flags pick the records for every establishment alike. For example, titCumulativo with
    // titRegimeCaixa sets caixa, so F500, F509 and F525 are asked for and F550 is not. When none
    // of the three flags holds, only F600, F700 and F800 are asked for after each F010.
    const bool cumulativo = IndIncidenciaTributaria == titCumulativo;
    const bool detalhado = RegistrosNaoCumulativos(IndIncidenciaTributaria) ||
                           (cumulativo && IndRegimeCumulativo == titRegimeCompetenciaDetalhado);
    const bool caixa = cumulativo && IndRegimeCumulativo == titRegimeCaixa;
    const bool competencia = cumulativo && IndRegimeCumulativo == titRegimeCompetencia;
    TClientDataSet* ds = lout->DataSetLayOut();
    qint64 linhas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        // The record queries below filter by this member, so it must change before the first
        // passo; otherwise an establishment would be given the records of the previous one.
        CodEstabelecimento = ds->FieldByName(QStringLiteral("CNPJ"))->AsString();
        // Keeps each progress text next to the method it announces. It takes only methods without
        // parameters, which is why F509 and F559, written through GerarRegistroProcRef, are called
        // by hand.
        const auto passo = [this](const char* registro, void (TBlocoSPEDF000::*gerar)()) {
            AtualizarPontoProcessamento(kPassoF + QLatin1String(registro));
            (this->*gerar)();
        };
        // Lines reach the file in the order of these calls, so moving a call moves its records;
        // the codes are kept ascending within the establishment.
        if (detalhado) {
            passo("100", &TBlocoSPEDF000::GerarRegistroF100);
            passo("120", &TBlocoSPEDF000::GerarRegistroF120);
            passo("130", &TBlocoSPEDF000::GerarRegistroF130);
            passo("150", &TBlocoSPEDF000::GerarRegistroF150);
            passo("200", &TBlocoSPEDF000::GerarRegistroF200);
        }
        if (caixa) {
            passo("500", &TBlocoSPEDF000::GerarRegistroF500);
            // GerarRegistroF500 passes no ProcRef, so the F509 lines come once after all the F500
            // rows, not after each row as F111 does under F100.
            AtualizarPontoProcessamento(kPassoF + QStringLiteral("509"));
            GerarRegistroProcRef(QStringLiteral("F509"));
            passo("525", &TBlocoSPEDF000::GerarRegistroF525);
        }
        if (competencia) {
            passo("550", &TBlocoSPEDF000::GerarRegistroF550);
            AtualizarPontoProcessamento(kPassoF + QStringLiteral("559"));
            GerarRegistroProcRef(QStringLiteral("F559"));
        }
        passo("600", &TBlocoSPEDF000::GerarRegistroF600);
        passo("700", &TBlocoSPEDF000::GerarRegistroF700);
        passo("800", &TBlocoSPEDF000::GerarRegistroF800);
    }
    // At least 1 here, since an empty list of establishments has already returned.
    SomarRegistro9900(QStringLiteral("F010"), linhas);
}

// Owns the layout until its rows are through. Percorrer calls the lambda once per row, so the
// process lines of a row come out before the next row: with two F100 rows and one process the file
// gets F100, F111, F100, F111.
void TBlocoSPEDF000::GerarRegistro(std::unique_ptr<TLayOutSPED> Layout, const QString& Registro,
                                   const QString& Sql, const QString& ProcRef) {
    // A record without a statement has no rows.
    if (Sql.trimmed().isEmpty())
        return;
    // The closing true is Sempre: the callers have already passed Sql through ConsultaRegistro, so
    // the no-movement rule need not be applied again.
    const qint64 linhas = Percorrer(
        Sql, *Layout,
        [&](TClientDataSet& ds) {
            GravarLinha(Layout->Exportarlinha(&ds));
            if (!ProcRef.isEmpty()) {
                // mid(1) drops the letter: "F111" shows as "Bloco F - 111".
                AtualizarPontoProcessamento(kPassoF + ProcRef.mid(1));
                GerarRegistroProcRef(ProcRef);
            }
        },
        true);
    // A record without rows leaves no entry for block 9. Counts add up across establishments: 3
    // rows in one and 2 in the next give F100 a count of 5.
    if (linhas > 0)
        SomarRegistro9900(Registro, linhas);
}

void TBlocoSPEDF000::GerarRegistroF100() {
    // COD_ITEM has no column in the query: it is written empty.
    GerarRegistro(CriarLayout<TLayOutSPEDF100>(tpsPisCofins), QStringLiteral("F100"),
                  ConsultaRegistro(SQLRegistroF100(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, Versao, TipoBD(), tpsPisCofins)),
                  QStringLiteral("F111"));
}

void TBlocoSPEDF000::GerarRegistroF120() {
    GerarRegistro(CriarLayout<TLayOutSPEDF120>(tpsPisCofins), QStringLiteral("F120"),
                  ConsultaRegistro(SQLRegistroF120(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, Versao, TipoBD(), tpsPisCofins)),
                  QStringLiteral("F129"));
}

void TBlocoSPEDF000::GerarRegistroF130() {
    GerarRegistro(CriarLayout<TLayOutSPEDF130>(tpsPisCofins), QStringLiteral("F130"),
                  ConsultaRegistro(SQLRegistroF130(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, Versao, TipoBD(), tpsPisCofins)),
                  QStringLiteral("F139"));
}

void TBlocoSPEDF000::GerarRegistroF150() {
    GerarRegistro(CriarLayout<TLayOutSPEDF150>(tpsPisCofins), QStringLiteral("F150"),
                  ConsultaRegistro(SQLRegistroF150(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, Versao, TipoBD(), tpsPisCofins)));
}

void TBlocoSPEDF000::GerarRegistroF200() {
    // The real-estate activity records are not kept: only their processes are asked for.
    AtualizarPontoProcessamento(kPassoF + QStringLiteral("205"));
    // The 205 and 210 steps only change the progress text; no line is written and no count added
    // for them.
    AtualizarPontoProcessamento(kPassoF + QStringLiteral("210"));
    AtualizarPontoProcessamento(kPassoF + QStringLiteral("211"));
    GerarRegistroProcRef(QStringLiteral("F211"));
}

void TBlocoSPEDF000::GerarRegistroF500() {
    GerarRegistro(CriarLayout<TLayOutSPEDF500>(tpsPisCofins), QStringLiteral("F500"),
                  ConsultaRegistro(SQLRegistroF500(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, Versao, TipoBD(), tpsPisCofins)));
}

void TBlocoSPEDF000::GerarRegistroF525() {
    GerarRegistro(CriarLayout<TLayOutSPEDF525>(tpsPisCofins), QStringLiteral("F525"),
                  ConsultaRegistro(SQLRegistroF525(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, Versao, TipoBD(), tpsPisCofins)));
}

// Runs only when competencia holds, which excludes caixa, so F500 and F550 never meet in the same
// block.
void TBlocoSPEDF000::GerarRegistroF550() {
    GerarRegistro(CriarLayout<TLayOutSPEDF550>(tpsPisCofins), QStringLiteral("F550"),
                  ConsultaRegistro(SQLRegistroF550(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, Versao, TipoBD(), tpsPisCofins)));
}

void TBlocoSPEDF000::GerarRegistroF600() {
    GerarRegistro(CriarLayout<TLayOutSPEDF600>(tpsPisCofins), QStringLiteral("F600"),
                  ConsultaRegistro(SQLRegistroF600(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, Versao, TipoBD(), tpsPisCofins)));
}

void TBlocoSPEDF000::GerarRegistroF700() {
    GerarRegistro(CriarLayout<TLayOutSPEDF700>(tpsPisCofins), QStringLiteral("F700"),
                  ConsultaRegistro(SQLRegistroF700(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, Versao, TipoBD(), tpsPisCofins)));
}

void TBlocoSPEDF000::GerarRegistroF800() {
    GerarRegistro(CriarLayout<TLayOutSPEDF800>(tpsPisCofins), QStringLiteral("F800"),
                  ConsultaRegistro(SQLRegistroF800(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, Versao, TipoBD(), tpsPisCofins)));
}

// The base method counts these lines for block 9 itself; a SomarRegistro9900 call here would count
// them twice.
void TBlocoSPEDF000::GerarRegistroProcRef(const QString& Registro) {
    GravarProcessosReferenciados(Registro, Versao);
}

void TBlocoSPEDF000::GerarRegistroF990() {
    auto lout = CriarLayout<TLayOutSPEDF990>(tpsPisCofins);
    GravarRegistroEncerramento(*lout, QLatin1Char('F'));
    // F990 has to be in the counter before the next call writes the counter out, or its own 9900
    // line would be missing.
    SomarRegistro9900(QStringLiteral("F990"), 1);
    DescarregarRegistros9900();
}
