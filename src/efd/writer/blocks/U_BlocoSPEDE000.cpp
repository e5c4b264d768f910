/*
 * Writes the ICMS, ICMS-ST and IPI ledgers of one establishment and period in file order.
 * Processar calls the top records; those read from the database load a query into a layout, then
 * write a row and its children before going on to the next row. Parents pass their context down
 * through the shared CodUF and CodAjuste, which must be set before the child methods run because
 * the child queries filter by them. Saida receives the lines and also the notes on amounts due
 * without an obligation, adjustments left out and missing CSTs.
 */
#include "U_BlocoSPEDE000.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_LayOutSPEDBlocoE.h"

namespace {

// The value columns of the ledgers written with zeros when the ledger row is missing.
const char* const kValoresE110[] = {"VL_TOT_DEBITOS",
                                    "VL_AJ_DEBITOS",
                                    "VL_TOT_AJ_DEBITOS",
                                    "VL_ESTORNOS_CRED",
                                    "VL_TOT_CREDITOS",
                                    "VL_AJ_CREDITOS",
                                    "VL_TOT_AJ_CREDITOS",
                                    "VL_ESTORNOS_DEB",
                                    "VL_SLD_CREDOR_ANT",
                                    "VL_SLD_APURADO",
                                    "VL_TOT_DED",
                                    "VL_ICMS_RECOLHER",
                                    "VL_SLD_CREDOR_TRANSPORTAR",
                                    "DEB_ESP"};
const char* const kValoresE520[] = {"VL_SD_ANT_IPI", "VL_DEB_IPI", "VL_CRED_IPI", "VL_OD_IPI",
                                    "VL_OC_IPI",     "VL_SC_IPI",  "VL_SD_IPI"};

// Puts one row of zeros into the empty result of a ledger query, so that the caller imports and
// writes it like a stored ledger. A name the query does not return gives a null field and is
// skipped.
template <size_t N>
void LinhaZerada(TClientDataSet& Dados, const char* const (&Colunas)[N]) {
    Dados.Append();
    for (const char* coluna : Colunas)
        if (TField* f = Dados.FindField(QString::fromLatin1(coluna)))
            f->SetAsInteger(0);
    Dados.Post();
}

}  // namespace

TBlocoSPEDE000::TBlocoSPEDE000(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSPEDEscrita(ConexaoServidor, parent) {}

// Hides the base method of the same name; here the statement goes to AbrirRegistro as given. On an
// empty result the layout is left untouched, so callers that write rows themselves stop at false.
bool TBlocoSPEDE000::Carregar(const QString& Sql, TLayoutBase& Layout) {
    TClientDataSet dados;
    AbrirRegistro(Sql, Layout, dados);
    if (dados.IsEmpty())
        return false;
    Layout.ImportarDataSet(&dados, false);
    return true;
}

// Three rows give three lines, one 9900 entry with the quantity 3 and the return value 3. No rows
// give 0 and no entry, because the return comes before IncluirRegistro9900.
qint64 TBlocoSPEDE000::GravarRegistro(const QString& Registro, const QString& Sql,
                                      TLayoutBase& Layout) {
    if (!Carregar(Sql, Layout))
        return 0;
    TClientDataSet* ds = Layout.DataSetLayOut();
    qint64 linhas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(Layout.Exportarlinha(ds));
        ++linhas;
    }
    IncluirRegistro9900(Registro, linhas);
    return linhas;
}

// Values are set as text under the layout's field names, so dates must arrive already formatted as
// ddMMyyyy. An empty list gives a line of defaults alone, as E001 uses it.
QString TBlocoSPEDE000::LinhaFixa(TLayoutBase& Layout,
                                  const QList<QPair<QString, QString>>& Valores) {
    TClientDataSet* ds = Layout.DataSetLayOut();
    ds->Append();
    for (const auto& v : Valores)
        ds->FieldByName(v.first)->SetAsString(v.second);
    ds->Post();
    return Layout.Exportarlinha(ds);
}

// The order of the calls is the order of the lines in the file. E990 has to come last because it
// carries the count of the lines before it.
void TBlocoSPEDE000::Processar() {
    TBlocoSPED::Processar();
    AtualizarPontoProcessamento(QStringLiteral("Bloco E - 001"));
    GerarRegistroE001();
    AtualizarPontoProcessamento(QStringLiteral("Bloco E - 100"));
    GerarRegistroE100();
    AtualizarPontoProcessamento(QStringLiteral("Bloco E - 200"));
    GerarRegistroE200();
    if (EstabelecimentoIndustrial()) {
        AtualizarPontoProcessamento(QStringLiteral("Bloco E - 500"));
        GerarRegistroE500();
    }
    AtualizarPontoProcessamento(QStringLiteral("Bloco E - 990"));
    GerarRegistroE990();
}

// The answer comes from the first row of the register 0005 query: "0" gives true, another number
// such as "1" gives false, and blank or non-numeric text gives false with an alert.
bool TBlocoSPEDE000::EstabelecimentoIndustrial() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(SQLRegistro0005(CodContribuinte, CodEstabelecimento, DataInicial,
                                               DataFinal, Versao, TipoBD(), TipoProcessamentoSPED),
                               ds);
    if (ds.IsEmpty())
        return false;
    const TField* f = ds.FindField(QStringLiteral("flg_ind_atividade"));
    const QString atividade = f != nullptr ? f->AsString().trimmed() : QString();
    bool numero = false;
    const int valor = atividade.toInt(&numero);
    // The flag must be tested before the value: toInt gives 0 on failure, so a blank indicator
    // would otherwise pass for "0" and bring in the IPI ledger.
    if (!numero) {
        GravarLog(tlAlerta,
                  QStringLiteral("[TBlocoSPEDE000] O estabelecimento %1 não tem o indicador de "
                                 "atividade (\"%2\"); o bloco E foi gerado sem a apuração do IPI "
                                 "(registros E500 a E530).")
                      .arg(CodEstabelecimento, atividade),
                  true);
        return false;
    }
    return valor == 0;
}

void TBlocoSPEDE000::GerarRegistroE001() {
    // Block E always holds E100, E110 and E990: the opening is written with movement.
    auto lout = CriarLayout<TLayOutSPEDE001>(TipoProcessamentoSPED);
    // The line goes straight out instead of being held by AbrirBloco, so its movement indicator is
    // the layout's default and does not depend on what the block writes later.
    GravarLinha(LinhaFixa(*lout, {}));
    IncluirRegistro9900(QStringLiteral("E001"), 1);
}

void TBlocoSPEDE000::GerarRegistroE100() {
    auto lout = CriarLayout<TLayOutSPEDE100>(TipoProcessamentoSPED);
    GravarLinha(LinhaFixa(
        *lout, {{QStringLiteral("DT_INI"), DataInicial.toString(QStringLiteral("ddMMyyyy"))},
                {QStringLiteral("DT_FIN"), DataFinal.toString(QStringLiteral("ddMMyyyy"))}}));
    IncluirRegistro9900(QStringLiteral("E100"), 1);
    GerarRegistroE110();
}

void TBlocoSPEDE000::GerarRegistroE110() {
    auto lout = CriarLayout<TLayOutSPEDE110>(TipoProcessamentoSPED);
    {
        TClientDataSet dados;
        AbrirRegistro(SQLRegistroE110(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                      Versao, TipoBD()),
                      *lout, dados);
        // The zeros go into the query's own result, before the import, so that the loop below runs
        // at least once with or without a stored ledger.
        if (dados.IsEmpty())
            LinhaZerada(dados, kValoresE110);
        lout->ImportarDataSet(&dados, false);
    }
    TClientDataSet* ds = lout->DataSetLayOut();
    qint64 linhas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        GerarRegistroE111();
        const qint64 obrigacoes = GerarRegistroE116();
        // Either part alone makes an amount to pay: nothing to collect and 150.00 of special
        // debits give 150.00, and without an E116 line that amount is noted as pending. A ledger
        // of zeros gives 0 and no note.
        const Currency devido = ds->FieldByName(QStringLiteral("VL_ICMS_RECOLHER"))->AsCurrency() +
                                ds->FieldByName(QStringLiteral("DEB_ESP"))->AsCurrency();
        if (devido.Raw() > 0 && obrigacoes == 0)
            AnotarObrigacaoAusente(QStringLiteral("ICMS"), devido, QStringLiteral("E116"));
    }
    IncluirRegistro9900(QStringLiteral("E110"), linhas);
    AnotarAjustesForaDoArquivo();
}

// Without an output there is nowhere to leave the notes, and the query is not run. Each row
// becomes one note with the adjustment's code, amount and reason.
void TBlocoSPEDE000::AnotarAjustesForaDoArquivo() {
    if (Saida == nullptr)
        return;
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(SQLAjustesApuracaoForaDoArquivo(CodContribuinte, CodEstabelecimento,
                                                               DataInicial, DataFinal, TipoBD()),
                               ds);
    for (ds.First(); !ds.Eof(); ds.Next())
        Saida->AnotarForaDoArquivo(QStringLiteral("ajuste da apuração %1 de %2 (%3)")
                                       .arg(ds.FieldByName(QStringLiteral("COD_AJ"))->AsString(),
                                            ds.FieldByName(QStringLiteral("VL_AJ"))->AsString(),
                                            ds.FieldByName(QStringLiteral("MOTIVO"))->AsString()));
}

void TBlocoSPEDE000::GerarRegistroE111() {
    auto lout = CriarLayout<TLayOutSPEDE111>(TipoProcessamentoSPED);
    if (!Carregar(SQLRegistroE111(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                  Versao, TipoBD()),
                  *lout))
        return;
    TClientDataSet* ds = lout->DataSetLayOut();
    qint64 linhas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        // Must precede the two calls below, whose queries take the adjustment from CodAjuste. E220
        // uses the same field for its own children.
        CodAjuste = ds->FieldByName(QStringLiteral("COD_AJ_APUR"))->AsString();
        GerarRegistroE112();
        GerarRegistroE113();
    }
    IncluirRegistro9900(QStringLiteral("E111"), linhas);
}

void TBlocoSPEDE000::GerarRegistroE112() {
    auto lout = CriarLayout<TLayOutSPEDE112>(TipoProcessamentoSPED);
    GravarRegistro(QStringLiteral("E112"),
                   SQLRegistroE112(CodContribuinte, CodEstabelecimento, CodAjuste, DataInicial,
                                   DataFinal, Versao, TipoBD()),
                   *lout);
}

void TBlocoSPEDE000::GerarRegistroE113() {
    auto lout = CriarLayout<TLayOutSPEDE113>(TipoProcessamentoSPED);
    GravarRegistro(QStringLiteral("E113"),
                   SQLRegistroE113(CodContribuinte, CodEstabelecimento, CodAjuste, DataInicial,
                                   DataFinal, Versao, TipoBD()),
                   *lout);
}

// The number of lines goes back to GerarRegistroE110, which sets it against the amount due. Unlike
// E250, this record is queried even when nothing is due.
qint64 TBlocoSPEDE000::GerarRegistroE116() {
    auto lout = CriarLayout<TLayOutSPEDE116>(TipoProcessamentoSPED);
    return GravarRegistro(QStringLiteral("E116"),
                          SQLRegistroE116(CodContribuinte, CodEstabelecimento, DataInicial,
                                          DataFinal, Versao, TipoBD()),
                          *lout);
}

// An amount of 1234.5 appears as "1234,50": two decimals, a comma for the point and no thousands
// separator. It becomes a double only for this text; the callers compare the exact value.
void TBlocoSPEDE000::AnotarObrigacaoAusente(const QString& Imposto, const Currency& Devido,
                                            const QString& Registro) {
    if (Saida == nullptr)
        return;
    Saida->AnotarPendencia(
        QStringLiteral("%1 de %2 a recolher, %3, sem obrigação a recolher cadastrada (registro %4)")
            .arg(Imposto, DataInicial.toString(QStringLiteral("MM/yyyy")),
                 QString::number(Devido.ToDouble(), 'f', 2)
                     .replace(QLatin1Char('.'), QLatin1Char(',')),
                 Registro));
}

void TBlocoSPEDE000::GerarRegistroE200() {
    auto lout = CriarLayout<TLayOutSPEDE200>(TipoProcessamentoSPED);
    if (!Carregar(SQLRegistroE200(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                  Versao, TipoBD()),
                  *lout))
        return;
    TClientDataSet* ds = lout->DataSetLayOut();
    qint64 linhas = 0;
    // Runs across the states, because E250 is written state by state but recorded in 9900 once:
    // two lines for one state and one for another give 3.
    qint64 totalE250 = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        // The queries of E210, E220, E230, E240 and E250 filter by CodUF, so it must hold this
        // row's state before the call below starts that chain.
        CodUF = ds->FieldByName(QStringLiteral("UF"))->AsString();
        GerarRegistroE210(totalE250);
    }
    IncluirRegistro9900(QStringLiteral("E200"), linhas);
    // One ICMS-ST ledger row per state.
    IncluirRegistro9900(QStringLiteral("E210"), linhas);
    IncluirRegistro9900(QStringLiteral("E250"), totalE250);
}

// Writes the ledger line of the state in CodUF, then its adjustments, then its obligations. It
// adds no 9900 entry for E210 or E250, as GerarRegistroE200 records both after the last state.
void TBlocoSPEDE000::GerarRegistroE210(qint64& TotalE250) {
    auto lout = CriarLayout<TLayOutSPEDE210>(TipoProcessamentoSPED);
    if (!Carregar(SQLRegistroE210(CodContribuinte, CodEstabelecimento, CodUF, DataInicial,
                                  DataFinal, Versao, TipoBD()),
                  *lout))
        return;
    TClientDataSet* ds = lout->DataSetLayOut();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        GerarRegistroE220();
        // Read exactly: a few cents to collect are not lost to a binary fraction. The amount to
        // pay is the balance to collect and the special debits.
        const Currency devido = ds->FieldByName(QStringLiteral("VL_ICMS_RECOL_ST"))->AsCurrency() +
                                ds->FieldByName(QStringLiteral("DEB_ESP_ST"))->AsCurrency();
        // E250 is queried only when something is due, so a state with nothing to pay gets neither
        // an E250 line nor a note. With 80.00 due and no obligation found, the note names the
        // state.
        if (devido.Raw() > 0) {
            const qint64 obrigacoes = GerarRegistroE250();
            TotalE250 += obrigacoes;
            if (obrigacoes == 0)
                AnotarObrigacaoAusente(QStringLiteral("ICMS-ST de ") + CodUF, devido,
                                       QStringLiteral("E250"));
        }
    }
}

void TBlocoSPEDE000::GerarRegistroE220() {
    auto lout = CriarLayout<TLayOutSPEDE220>(TipoProcessamentoSPED);
    if (!Carregar(SQLRegistroE220(CodContribuinte, CodEstabelecimento, CodUF, DataInicial,
                                  DataFinal, Versao, TipoBD()),
                  *lout))
        return;
    TClientDataSet* ds = lout->DataSetLayOut();
    qint64 linhas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        // E230 and E240 filter by this code and the state together, so it is renewed on each row
        // before they run.
        CodAjuste = ds->FieldByName(QStringLiteral("COD_AJ_APUR"))->AsString();
        GerarRegistroE230();
        GerarRegistroE240();
    }
    IncluirRegistro9900(QStringLiteral("E220"), linhas);
}

// Depends on CodUF from GerarRegistroE200 and CodAjuste from GerarRegistroE220; called outside
// that chain, it would query for whatever values were left there.
void TBlocoSPEDE000::GerarRegistroE230() {
    auto lout = CriarLayout<TLayOutSPEDE230>(TipoProcessamentoSPED);
    GravarRegistro(QStringLiteral("E230"),
                   SQLRegistroE230(CodContribuinte, CodEstabelecimento, CodUF, CodAjuste,
                                   DataInicial, DataFinal, Versao, TipoBD()),
                   *lout);
}

void TBlocoSPEDE000::GerarRegistroE240() {
    auto lout = CriarLayout<TLayOutSPEDE240>(TipoProcessamentoSPED);
    GravarRegistro(QStringLiteral("E240"),
                   SQLRegistroE240(CodContribuinte, CodEstabelecimento, CodUF, CodAjuste,
                                   DataInicial, DataFinal, Versao, TipoBD()),
                   *lout);
}

// Does not use GravarRegistro, which would add a 9900 entry for each state; the count returned is
// summed by the caller and recorded once in GerarRegistroE200.
qint64 TBlocoSPEDE000::GerarRegistroE250() {
    auto lout = CriarLayout<TLayOutSPEDE250>(TipoProcessamentoSPED);
    if (!Carregar(SQLRegistroE250(CodContribuinte, CodEstabelecimento, CodUF, DataInicial,
                                  DataFinal, Versao, TipoBD()),
                  *lout))
        return 0;
    TClientDataSet* ds = lout->DataSetLayOut();
    qint64 linhas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
    }
    return linhas;
}

void TBlocoSPEDE000::GerarRegistroE500() {
    auto lout = CriarLayout<TLayOutSPEDE500>(TipoProcessamentoSPED);
    GravarLinha(LinhaFixa(
        *lout, {{QStringLiteral("IND_APUR"), QStringLiteral("0")},
                {QStringLiteral("DT_INI"), DataInicial.toString(QStringLiteral("ddMMyyyy"))},
                {QStringLiteral("DT_FIN"), DataFinal.toString(QStringLiteral("ddMMyyyy"))}}));
    IncluirRegistro9900(QStringLiteral("E500"), 1);
    GerarRegistroE510();
    GerarRegistroE520();
}

void TBlocoSPEDE000::GerarRegistroE510() {
    auto lout = CriarLayout<TLayOutSPEDE510>(TipoProcessamentoSPED);
    GravarRegistro(QStringLiteral("E510"),
                   SQLRegistroE510(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                   Versao, TipoBD()),
                   *lout);
    // The documents whose items reach E510 without an IPI CST, named for the closing message.
    TClientDataSet sem;
    // Separate from the query that writes E510, so it changes no line of the file; its rows only
    // become notes in Saida, one per row.
    FConexaoServidor->AbrirSQL(
        ConsultaRegistro(SQLDocumentosSemCstIpi(CodContribuinte, CodEstabelecimento, DataInicial,
                                                DataFinal, TipoBD())),
        sem);
    for (sem.First(); !sem.Eof(); sem.Next())
        AnotarCstAusente(QStringLiteral("IPI"),
                         sem.FieldByName(QStringLiteral("NUM_DOC"))->AsString(),
                         sem.FieldByName(QStringLiteral("COD_PART"))->AsString());
}

void TBlocoSPEDE000::GerarRegistroE520() {
    auto lout = CriarLayout<TLayOutSPEDE520>(TipoProcessamentoSPED);
    {
        TClientDataSet dados;
        AbrirRegistro(SQLRegistroE520(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                      Versao, TipoBD()),
                      *lout, dados);
        // As with E110, an empty ledger gets a row of zeros, so E520 appears at least once and
        // E530 is queried under it.
        if (dados.IsEmpty())
            LinhaZerada(dados, kValoresE520);
        lout->ImportarDataSet(&dados, false);
    }
    TClientDataSet* ds = lout->DataSetLayOut();
    qint64 linhas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        GerarRegistroE530();
    }
    IncluirRegistro9900(QStringLiteral("E520"), linhas);
}

// Runs inside the E520 loop, but its query takes only the establishment and the period, nothing
// from the current E520 row.
void TBlocoSPEDE000::GerarRegistroE530() {
    auto lout = CriarLayout<TLayOutSPEDE530>(TipoProcessamentoSPED);
    GravarRegistro(QStringLiteral("E530"),
                   SQLRegistroE530(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                   Versao, TipoBD()),
                   *lout);
}

void TBlocoSPEDE000::GerarRegistroE990() {
    auto lout = CriarLayout<TLayOutSPEDE990>(TipoProcessamentoSPED);
    ++NumLinhasProcessadas;  // E990 counts itself
    // GravarEncerramento writes without counting, which is why the counter is raised beforehand:
    // after 24 counted lines E990 carries 25. GravarLinha here would count the record twice.
    GravarEncerramento(
        LinhaFixa(*lout, {{QStringLiteral("QTD_LIN_E"), QString::number(NumLinhasProcessadas)}}));
    IncluirRegistro9900(QStringLiteral("E990"), 1);
}
