/*
 * Writes block M for PIS and for COFINS with one body of code, where a table of record names,
 * column names and layout factories tells the two apart. Processar opens the block, takes the
 * cumulative or the other path by the incidence, and closes it. The generators load rows through
 * Carregar, write a parent line, then query and write the lines that belong under it, and pass
 * their line counts to Contar. Lines go out in the order of the calls, so moving a call moves
 * records in the file.
 */
#include "U_BlocoSPEDM000.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_LayOutSPEDBlocoM.h"

namespace {

// A block M layout in the file's layout version.
template <class T>
std::unique_ptr<TLayOutSPED> LayoutM(const QString& Versao) {
    // The file kind is fixed here and not taken from TipoProcessamentoSPED, so block M layouts are
    // built as tpsPisCofins ones in each case. Being a plain function, each instance can be stored
    // as a TCriarLayout pointer in the table below.
    return TLayoutBase::Criar<T>(tpsPisCofins, Versao);
}

using TCriarLayout = std::unique_ptr<TLayOutSPED> (*)(const QString& Versao);

}  // namespace

// The records, layouts and column names of one contribution.
struct TBlocoSPEDM000::TTributo {
    // Picks the query in each conditional of the generators. The other differences between the two
    // contributions come from the fields below.
    bool Pis;
    // The record names serve the progress step and the 9900 count. They point to string literals,
    // so nothing here has to be freed.
    const char* Credito;
    const char* Detalhe;
    const char* AjusteCredito;
    const char* Contribuicao;
    const char* Recolhimento;
    const char* ContribuicaoDetalhe;
    const char* AjusteContribuicao;
    const char* Receita;
    const char* Natureza;
    // Rate column read from a credit row to select that credit's detail.
    const char* Aliquota;
    // Column of the revenue row whose value selects its natures.
    const char* Cst;
    // Factories and not ready layouts: each call gives a new layout, so the rows loaded for one
    // parent cannot mix with those of the next.
    TCriarLayout CriarCredito;
    TCriarLayout CriarDetalhe;
    TCriarLayout CriarAjusteCredito;
    TCriarLayout CriarContribuicao;
    TCriarLayout CriarRecolhimento;
    TCriarLayout CriarContribuicaoDetalhe;
    TCriarLayout CriarAjusteContribuicao;
    TCriarLayout CriarReceita;
    TCriarLayout CriarNatureza;
};

const TBlocoSPEDM000::TTributo& TBlocoSPEDM000::Pis() {
    // The values are matched to the fields by position alone. Two names or two factories swapped
    // would still compile and would write the wrong record, so a new field needs its value at the
    // same place here and in Cofins().
    static const TTributo t = {
        true,
        "M100",
        "M105",
        "M110",
        "M200",
        "M205",
        "M210",
        "M220",
        "M400",
        "M410",
        "ALIQ_PIS",
        "CST_PIS",
        &LayoutM<TLayOutSPEDM100>,
        &LayoutM<TLayOutSPEDM105>,
        &LayoutM<TLayOutSPEDM110>,
        &LayoutM<TLayOutSPEDM200>,
        &LayoutM<TLayOutSPEDM205>,
        &LayoutM<TLayOutSPEDM210>,
        &LayoutM<TLayOutSPEDM220>,
        &LayoutM<TLayOutSPEDM400>,
        &LayoutM<TLayOutSPEDM410>,
    };
    return t;
}

const TBlocoSPEDM000::TTributo& TBlocoSPEDM000::Cofins() {
    // Same positions as in Pis(): M500 stands where M100 does, M605 where M205 does, M810 where
    // M410 does.
    static const TTributo t = {
        false,
        "M500",
        "M505",
        "M510",
        "M600",
        "M605",
        "M610",
        "M620",
        "M800",
        "M810",
        "ALIQ_COFINS",
        "CST_COFINS",
        &LayoutM<TLayOutSPEDM500>,
        &LayoutM<TLayOutSPEDM505>,
        &LayoutM<TLayOutSPEDM510>,
        &LayoutM<TLayOutSPEDM600>,
        &LayoutM<TLayOutSPEDM605>,
        &LayoutM<TLayOutSPEDM610>,
        &LayoutM<TLayOutSPEDM620>,
        &LayoutM<TLayOutSPEDM800>,
        &LayoutM<TLayOutSPEDM810>,
    };
    return t;
}

TBlocoSPEDM000::TBlocoSPEDM000(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSPEDEscrita(ConexaoServidor, parent) {}

void TBlocoSPEDM000::Passo(const QString& Registro) {
    // The block letter is dropped because the prefix already shows it: "M100" becomes "Bloco M -
    // 100".
    AtualizarPontoProcessamento(QStringLiteral("Bloco M - ") + Registro.mid(1));
}

void TBlocoSPEDM000::Processar() {
    TBlocoSPED::Processar();
    Passo(QStringLiteral("M001"));
    GerarRegistroM001();
    // Only the exact cumulative incidence takes this path; a new incidence value would fall into
    // the other one and get credit records.
    if (IndIncidenciaTributaria == titCumulativo) {
        Passo(QStringLiteral("M200"));
        GerarRegistroM200Cumulativo();
        Passo(QStringLiteral("M400"));
        GerarRegistroM400Cumulativo();
        Passo(QStringLiteral("M600"));
        GerarRegistroM600Cumulativo();
        Passo(QStringLiteral("M800"));
        GerarRegistroM800Cumulativo();
    } else {
        // Record numbers rise through the calls: the PIS records, M100 to M410, all come before
        // the COFINS ones, M500 to M810. Grouping the calls by kind, such as both credits first,
        // would break that order in the file.
        Passo(QStringLiteral("M100"));
        GerarRegistroM100();
        Passo(QStringLiteral("M200"));
        GerarRegistroM200();
        Passo(QStringLiteral("M400"));
        GerarRegistroM400();
        Passo(QStringLiteral("M500"));
        GerarRegistroM500();
        Passo(QStringLiteral("M600"));
        GerarRegistroM600();
        Passo(QStringLiteral("M800"));
        GerarRegistroM800();
    }
    Passo(QStringLiteral("M990"));
    GerarRegistroM990();
}

void TBlocoSPEDM000::GerarRegistroM001() {
    // Held until the body shows: the indicator written is the body's.
    auto lout = LayoutM<TLayOutSPEDM001>(Versao);
    AbrirBloco(LinhaPadrao(*lout));
    // Counted at once, since there is one M001 line whatever indicator it ends up with.
    Contar(QStringLiteral("M001"), 1);
}

void TBlocoSPEDM000::GerarRegistroM100() {
    GerarCredito(Pis());
}

void TBlocoSPEDM000::GerarRegistroM500() {
    GerarCredito(Cofins());
}

void TBlocoSPEDM000::GerarRegistroM200() {
    GerarContribuicao(Pis());
}

void TBlocoSPEDM000::GerarRegistroM600() {
    GerarContribuicao(Cofins());
}

void TBlocoSPEDM000::GerarRegistroM400() {
    GerarReceitaSemContribuicao(Pis());
}

void TBlocoSPEDM000::GerarRegistroM800() {
    GerarReceitaSemContribuicao(Cofins());
}

void TBlocoSPEDM000::GerarRegistroM200Cumulativo() {
    GerarContribuicaoCumulativa(Pis());
}

void TBlocoSPEDM000::GerarRegistroM600Cumulativo() {
    GerarContribuicaoCumulativa(Cofins());
}

void TBlocoSPEDM000::GerarRegistroM400Cumulativo() {
    // The same generator as on the other path: the M400 and M800 queries take no incidence, so the
    // regime changes nothing here.
    GerarReceitaSemContribuicao(Pis());
}

void TBlocoSPEDM000::GerarRegistroM800Cumulativo() {
    GerarReceitaSemContribuicao(Cofins());
}

void TBlocoSPEDM000::GerarRegistroM990() {
    auto lout = LayoutM<TLayOutSPEDM990>(Versao);
    GravarRegistroEncerramento(*lout, QLatin1Char('M'));
    Contar(QStringLiteral("M990"), 1);
}

// True promises at least one row with the cursor on the first, which lets
// GerarContribuicaoCumulativa read fields without testing for an empty set. On false the callers
// skip the record and what hangs under it.
bool TBlocoSPEDM000::Carregar(TLayOutSPED& Layout, const QString& Sql) {
    // A record without a statement (an incidence its query does not cover) has no rows.
    if (Sql.trimmed().isEmpty())
        return false;
    // Only a bridge for the query's result. It is gone when this method returns, and callers work
    // on the layout's own rows from then on.
    TClientDataSet dados;
    AbrirRegistro(Sql, Layout, dados);
    if (dados.IsEmpty())
        return false;
    Layout.ImportarDataSet(&dados, false);
    Layout.DataSetLayOut()->First();
    return true;
}

// Exportarlinha is given the dataset and not a row, so the cursor decides which row is written. It
// ends past the last row; a caller that needs a row again must reposition it.
qint64 TBlocoSPEDM000::GravarLinhas(TLayOutSPED& Layout) {
    TClientDataSet* ds = Layout.DataSetLayOut();
    qint64 linhas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(Layout.Exportarlinha(ds));
        ++linhas;
    }
    return linhas;
}

void TBlocoSPEDM000::Contar(const QString& Registro, qint64 Quantidade) {
    // A zero is dropped here so that callers can pass their counters without testing them, and
    // block 9 gets no entry for a record that has no line.
    if (Quantidade > 0)
        IncluirRegistro9900(Registro, Quantidade);
}

namespace {

// Whether the ledger row carries the period's adjustment totals.
bool CarregaAjustes(TClientDataSet& Linha) {
    // One total other than zero is enough, whatever its sign: 0.00 and 15.00 give true, 0.00 and
    // 0.00 give false. The same two columns are read from credit rows and from contribution detail
    // rows.
    return Linha.FieldByName(QStringLiteral("VL_AJUS_ACRES"))->AsCurrency() != Currency() ||
           Linha.FieldByName(QStringLiteral("VL_AJUS_REDUC"))->AsCurrency() != Currency();
}

}  // namespace

// Each credit line is followed at once by its own detail, because a child line in the file belongs
// to the parent line before it. Writing all credits first and the details afterwards would lose
// that link.
void TBlocoSPEDM000::GerarCredito(const TTributo& T) {
    const QString credito = QLatin1String(T.Credito);
    const QString detalhe = QLatin1String(T.Detalhe);
    const QString ajuste = QLatin1String(T.AjusteCredito);
    auto lout = T.CriarCredito(Versao);
    // Without credits the method ends here, so neither details nor adjustments are queried or
    // counted.
    if (!Carregar(*lout,
                  ConsultaRegistro(T.Pis ? SQLRegistroM100A(CodContribuinte, DataInicial, DataFinal,
                                                            Versao, TipoBD(), tpsPisCofins)
                                         : SQLRegistroM500A(CodContribuinte, DataInicial, DataFinal,
                                                            Versao, TipoBD(), tpsPisCofins))))
        return;
    TClientDataSet* ds = lout->DataSetLayOut();
    qint64 linhas = 0;
    // The counters run across all credits, as each record gets a single total: two credits with 3
    // and 2 detail lines give 2 for M100 and 5 for M105.
    qint64 detalhes = 0;
    qint64 ajustes = 0;
    bool ajustesGravados = false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        // The detail of this credit: its origin, type and rate.
        Passo(detalhe);
        {
            // The three keys are read while the cursor is on the credit. The detail has its own
            // layout and dataset, so loading and writing it does not move this loop's cursor.
            const QString origem = ds->FieldByName(QStringLiteral("IND_CRED_ORI"))->AsString();
            const int tipo = int(ds->FieldByName(QStringLiteral("COD_CRED"))->AsInteger());
            const double aliquota = ds->FieldByName(QLatin1String(T.Aliquota))->AsFloat();
            auto det = T.CriarDetalhe(Versao);
            if (Carregar(
                    *det,
                    ConsultaRegistro(
                        T.Pis ? SQLRegistroM105A(CodContribuinte, DataInicial, DataFinal, origem,
                                                 tipo, aliquota, Versao, TipoBD(), tpsPisCofins)
                              : SQLRegistroM505A(CodContribuinte, DataInicial, DataFinal, origem,
                                                 tipo, aliquota, Versao, TipoBD(), tpsPisCofins))))
                detalhes += GravarLinhas(*det);
        }
        // The period's credit adjustments, once, under the row that carries their totals.
        Passo(ajuste);
        // The adjustment query has no origin, type or rate to narrow it, so it returns the same
        // lines under whichever credit it is run. Without the flag, a second credit row with
        // totals would write them again.
        if (!ajustesGravados && CarregaAjustes(*ds)) {
            // Set before the query, so an empty result is not tried again under a later row.
            ajustesGravados = true;
            auto aj = T.CriarAjusteCredito(Versao);
            if (Carregar(*aj, ConsultaRegistro(
                                  T.Pis ? SQLRegistroM110(CodContribuinte, DataInicial, DataFinal,
                                                          Versao, TipoBD(), tpsPisCofins)
                                        : SQLRegistroM510(CodContribuinte, DataInicial, DataFinal,
                                                          Versao, TipoBD(), tpsPisCofins))))
                ajustes += GravarLinhas(*aj);
        }
    }
    Contar(credito, linhas);
    Contar(detalhe, detalhes);
    Contar(ajuste, ajustes);
}

// Three levels are nested here: the contribution, then its amounts to collect and its details,
// then the adjustments under one detail row. Each level has a layout of its own, so the inner
// loops leave the outer cursor in place.
void TBlocoSPEDM000::GerarContribuicao(const TTributo& T) {
    const QString detalhe = QLatin1String(T.ContribuicaoDetalhe);
    const QString ajuste = QLatin1String(T.AjusteContribuicao);
    const QString recolhimento = QLatin1String(T.Recolhimento);
    auto lout = T.CriarContribuicao(Versao);
    if (!Carregar(
            *lout,
            ConsultaRegistro(
                T.Pis ? SQLRegistroM200A(CodContribuinte, DataInicial, DataFinal, titNaoCumulativo,
                                         Versao, TipoBD(), tpsPisCofins)
                      : SQLRegistroM600A(CodContribuinte, DataInicial, DataFinal,
                                         IndIncidenciaTributaria, Versao, TipoBD(), tpsPisCofins))))
        return;
    TClientDataSet* ds = lout->DataSetLayOut();
    qint64 linhas = 0;
    qint64 detalhes = 0;
    qint64 ajustes = 0;
    // Declared outside both loops, so the adjustments are written once in the whole run and not
    // once per contribution row.
    bool ajustesGravados = false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        // The amounts to collect, counted in block 9 as they are written.
        Passo(recolhimento);
        {
            auto rec = T.CriarRecolhimento(Versao);
            if (Carregar(*rec, ConsultaRegistro(
                                   T.Pis ? SQLRegistroM205(CodContribuinte, DataInicial, DataFinal,
                                                           IndIncidenciaTributaria, Versao,
                                                           TipoBD(), tpsPisCofins)
                                         : SQLRegistroM605(CodContribuinte, DataInicial, DataFinal,
                                                           IndIncidenciaTributaria, Versao,
                                                           TipoBD(), tpsPisCofins))))
                Contar(recolhimento, GravarLinhas(*rec));
        }
        // The details, the contribution adjustments right after the row carrying their totals.
        Passo(detalhe);
        auto det = T.CriarContribuicaoDetalhe(Versao);
        // Without details there is no row to hang adjustments on, so the loop goes to the next
        // contribution. The totals after the loop are still posted.
        if (!Carregar(*det,
                      ConsultaRegistro(T.Pis ? SQLRegistroM210A(CodContribuinte, DataInicial,
                                                                DataFinal, IndIncidenciaTributaria,
                                                                Versao, TipoBD(), tpsPisCofins)
                                             : SQLRegistroM610A(CodContribuinte, DataInicial,
                                                                DataFinal, IndIncidenciaTributaria,
                                                                Versao, TipoBD(), tpsPisCofins))))
            continue;
        TClientDataSet* dsDet = det->DataSetLayOut();
        for (dsDet->First(); !dsDet->Eof(); dsDet->Next()) {
            GravarLinha(det->Exportarlinha(dsDet));
            ++detalhes;
            // Unlike the credits, the totals are looked up on the detail row and not on the
            // parent. With three details of which the second carries a reduction of 50.00, the
            // lines come out as M210, M210, the M220 lines, M210.
            if (ajustesGravados || !CarregaAjustes(*dsDet))
                continue;
            ajustesGravados = true;
            Passo(ajuste);
            auto aj = T.CriarAjusteContribuicao(Versao);
            if (Carregar(*aj, ConsultaRegistro(
                                  T.Pis ? SQLRegistroM220(CodContribuinte, DataInicial, DataFinal,
                                                          IndIncidenciaTributaria, Versao, TipoBD(),
                                                          tpsPisCofins)
                                        : SQLRegistroM620(CodContribuinte, DataInicial, DataFinal,
                                                          IndIncidenciaTributaria, Versao, TipoBD(),
                                                          tpsPisCofins))))
                ajustes += GravarLinhas(*aj);
        }
    }
    Contar(QLatin1String(T.Contribuicao), linhas);
    Contar(detalhe, detalhes);
    Contar(ajuste, ajustes);
}

void TBlocoSPEDM000::GerarContribuicaoCumulativa(const TTributo& T) {
    // The stored totals are not read: the consolidated record comes from the first detail row.
    auto det = T.CriarContribuicaoDetalhe(Versao);
    // With no detail row there is nothing to derive the consolidated record from, so the
    // contribution is left out entirely.
    if (!Carregar(
            *det,
            ConsultaRegistro(
                T.Pis ? SQLRegistroM210A(CodContribuinte, DataInicial, DataFinal,
                                         IndIncidenciaTributaria, Versao, TipoBD(), tpsPisCofins)
                      : SQLRegistroM610A(CodContribuinte, DataInicial, DataFinal,
                                         IndIncidenciaTributaria, Versao, TipoBD(), tpsPisCofins))))
        return;
    // Loaded before any line is written: the consolidated record goes first in the file, yet its
    // amount depends on both the detail and the adjustment.
    auto aj = T.CriarAjusteContribuicao(Versao);
    const bool comAjuste = Carregar(
        *aj, ConsultaRegistro(
                 T.Pis ? SQLRegistroM220(CodContribuinte, DataInicial, DataFinal,
                                         IndIncidenciaTributaria, Versao, TipoBD(), tpsPisCofins)
                       : SQLRegistroM620(CodContribuinte, DataInicial, DataFinal, titCumulativo,
                                         Versao, TipoBD(), tpsPisCofins)));
    TClientDataSet* dsDet = det->DataSetLayOut();
    TClientDataSet* dsAj = aj->DataSetLayOut();
    // From here on neither cursor moves past the first row, so the row that is changed, the row
    // that is read and the row that is written are the same one.
    dsDet->First();
    if (comAjuste) {
        dsAj->First();
        // The first adjustment's amount is taken off the assessed contribution: with VL_CONT_APUR
        // 1000.00 and VL_AJ 50.00, VL_AJUS_REDUC becomes 50.00 and VL_CONT_PER 950.00. The change
        // is made in the layout's row, so the detail line written further down shows it too.
        const Currency reducao = dsAj->FieldByName(QStringLiteral("VL_AJ"))->AsCurrency();
        dsDet->Edit();
        dsDet->FieldByName(QStringLiteral("VL_AJUS_REDUC"))->SetAsCurrency(reducao);
        dsDet->FieldByName(QStringLiteral("VL_CONT_PER"))
            ->SetAsCurrency(dsDet->FieldByName(QStringLiteral("VL_CONT_APUR"))->AsCurrency() -
                            reducao);
        dsDet->Post();
    }
    // Read after the change above, so it holds the reduced amount when there is an adjustment and
    // the loaded one when there is none.
    const Currency periodo = dsDet->FieldByName(QStringLiteral("VL_CONT_PER"))->AsCurrency();
    auto consolidado = T.CriarContribuicao(Versao);
    TClientDataSet* ds = consolidado->DataSetLayOut();
    ds->Append();
    // One amount fills the period total, the cumulative amount to collect and the overall total:
    // 950.00 in all three in the example above. This keeps them equal to the detail's VL_CONT_PER.
    for (const char* campo : {"VL_TOT_CONT_CUM_PER", "VL_CONT_CUM_REC", "VL_TOT_CONT_REC"})
        ds->FieldByName(QLatin1String(campo))->SetAsCurrency(periodo);
    ds->Post();
    GravarLinha(consolidado->Exportarlinha(ds));
    Contar(QLatin1String(T.Contribuicao), 1);
    // Only the first detail row, and only with revenue.
    if (dsDet->FieldByName(QStringLiteral("VL_REC_BRT"))->AsCurrency() > Currency()) {
        GravarLinha(det->Exportarlinha(dsDet));
        Contar(QLatin1String(T.ContribuicaoDetalhe), 1);
    }
    if (comAjuste) {
        // The cursor is still on the adjustment whose VL_AJ was deducted, so the line written
        // agrees with the reduced amount.
        GravarLinha(aj->Exportarlinha(dsAj));
        Contar(QLatin1String(T.AjusteContribuicao), 1);
    }
}

// Revenue rows are the parents and their natures the children. With rows of CST 04 and 06, the
// file gets the 04 line, its natures, the 06 line, its natures.
void TBlocoSPEDM000::GerarReceitaSemContribuicao(const TTributo& T) {
    const QString natureza = QLatin1String(T.Natureza);
    auto lout = T.CriarReceita(Versao);
    if (!Carregar(*lout,
                  ConsultaRegistro(T.Pis ? SQLRegistroM400(CodContribuinte, DataInicial, DataFinal,
                                                           Versao, TipoBD(), tpsPisCofins)
                                         : SQLRegistroM800(CodContribuinte, DataInicial, DataFinal,
                                                           Versao, TipoBD(), tpsPisCofins))))
        return;
    TClientDataSet* ds = lout->DataSetLayOut();
    qint64 linhas = 0;
    qint64 naturezas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        // The natures of the row's own CST.
        CSTContrib = ds->FieldByName(QLatin1String(T.Cst))->AsString();
        Passo(natureza);
        auto nat = T.CriarNatureza(Versao);
        if (Carregar(*nat,
                     ConsultaRegistro(
                         T.Pis ? SQLRegistroM410(CodContribuinte, DataInicial, DataFinal,
                                                 CSTContrib, Versao, TipoBD(), tpsPisCofins)
                               : SQLRegistroM810(CodContribuinte, DataInicial, DataFinal,
                                                 CSTContrib, Versao, TipoBD(), tpsPisCofins))))
            naturezas += GravarLinhas(*nat);
    }
    // Totals are posted once the loop is done, the parent record before its child.
    Contar(QLatin1String(T.Receita), linhas);
    Contar(natureza, naturezas);
}
