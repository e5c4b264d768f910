/*
 * Writes the opening and registration records of an EFD file. Processar picks the record list of
 * the file kind and ExecutarPassos runs its writers in that order; most of them hand a layout and
 * a query to GerarRegistro, which writes the lines and adds their number to the counts for block
 * 9. The writers share the taxpayer, period and establishment held by the block, and in EFD
 * Contribuições 0140 changes the establishment for the records under it. 0000 comes first, since
 * it stops the run when its query finds nothing, and 0990 last, since it hands over the counts.
 */
#include "U_BlocoSPED0000.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_LayOutSPEDBloco0.h"
#include "U_VorstalException.h"

namespace {

const QString kFormatoData = QStringLiteral("ddMMyyyy");

}  // namespace

TBlocoSPED0000::TBlocoSPED0000(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSPEDEscrita(ConexaoServidor, parent) {}

// With GerarSPEDSemMovimento set and GeraSomenteECF not, the given query is replaced by one
// without rows, so GerarRegistro writes and counts nothing. Records kept in a file without
// movement (0005, 0100, 0110, 0140) pass their query directly instead.
QString TBlocoSPED0000::ConsultaCadastro(const QString& Sql) const {
    return GerarSPEDSemMovimento && !GeraSomenteECF ? SQLRegistroSemMovimento() : Sql;
}

void TBlocoSPED0000::Processar() {
    TBlocoSPED::Processar();
    // A kind not listed here gets no block 0 record at all, not even the opening and closing ones.
    switch (TipoProcessamentoSPED) {
        case tpsPisCofins:
            GerarBloco0Contribuicoes();
            break;
        case tpsIcmsIpi:
            GerarBloco0Fiscal();
            break;
        case tpsContimatic:
            GerarBloco0IntegracaoFiscal();
            break;
        default:
            break;
    }
}

// The step text is set before the writer runs, so during a slow query the progress already names
// its record, as in "Bloco 0 - 150".
void TBlocoSPED0000::ExecutarPassos(std::initializer_list<TPasso> Passos) {
    for (const TPasso& p : Passos) {
        AtualizarPontoProcessamento(QStringLiteral("Bloco 0 - ") + QLatin1String(p.Passo));
        (this->*p.Registro)();
    }
}

// 0150, 0190, 0200, 0400 and 0450 are left out of the list because GerarRegistro0140 writes them
// under each establishment; as steps they would be written again. 0111 comes from
// GerarRegistro0110.
void TBlocoSPED0000::GerarBloco0Contribuicoes() {
    ExecutarPassos({
        {"000", &TBlocoSPED0000::GerarRegistro0000},
        {"001", &TBlocoSPED0000::GerarRegistro0001},
        {"100", &TBlocoSPED0000::GerarRegistro0100},
        {"110", &TBlocoSPED0000::GerarRegistro0110},
        {"140", &TBlocoSPED0000::GerarRegistro0140},
        {"500", &TBlocoSPED0000::GerarRegistro0500},
        {"600", &TBlocoSPED0000::GerarRegistro0600},
        {"990", &TBlocoSPED0000::GerarRegistro0990},
    });
}

// The establishment is the one given with the request, so participants, units and items are steps
// of their own and not children of a 0140.
void TBlocoSPED0000::GerarBloco0Fiscal() {
    ExecutarPassos({
        {"000", &TBlocoSPED0000::GerarRegistro0000},
        {"001", &TBlocoSPED0000::GerarRegistro0001},
        {"002", &TBlocoSPED0000::GerarRegistro0002},
        {"005", &TBlocoSPED0000::GerarRegistro0005},
        {"015", &TBlocoSPED0000::GerarRegistro0015},
        {"100", &TBlocoSPED0000::GerarRegistro0100},
        {"150", &TBlocoSPED0000::GerarRegistro0150},
        {"190", &TBlocoSPED0000::GerarRegistro0190},
        {"200", &TBlocoSPED0000::GerarRegistro0200},
        {"300", &TBlocoSPED0000::GerarRegistro0300},
        {"400", &TBlocoSPED0000::GerarRegistro0400},
        {"450", &TBlocoSPED0000::GerarRegistro0450},
        {"460", &TBlocoSPED0000::GerarRegistro0460},
        {"500", &TBlocoSPED0000::GerarRegistro0500},
        {"600", &TBlocoSPED0000::GerarRegistro0600},
        {"990", &TBlocoSPED0000::GerarRegistro0990},
    });
}

void TBlocoSPED0000::GerarBloco0IntegracaoFiscal() {
    ExecutarPassos({
        {"000", &TBlocoSPED0000::GerarRegistro0000},
        {"001", &TBlocoSPED0000::GerarRegistro0001},
        {"002", &TBlocoSPED0000::GerarRegistro0002},
        {"005", &TBlocoSPED0000::GerarRegistro0005},
        {"015", &TBlocoSPED0000::GerarRegistro0015},
        {"100", &TBlocoSPED0000::GerarRegistro0100},
        {"150", &TBlocoSPED0000::GerarRegistro0150},
        {"190", &TBlocoSPED0000::GerarRegistro0190},
        {"200", &TBlocoSPED0000::GerarRegistro0200},
        {"990", &TBlocoSPED0000::GerarRegistro0990},
    });
}

// With Unico the imported row stays in the layout after the return, and GerarRegistro0110 relies
// on that to read the fields just written. Without it the rows go through GravarRegistro in
// batches, so a caller should not expect to find them in the layout.
qint64 TBlocoSPED0000::GerarRegistro(TLayOutSPED& Layout, const QString& Registro,
                                     const QString& Sql, bool Unico) {
    qint64 linhas = 0;
    if (Unico) {
        {
            // The query's rows are released at the end of this inner block, before the lines are
            // written from the layout's own.
            TClientDataSet dados;
            AbrirRegistro(Sql, Layout, dados);
            if (dados.IsEmpty())
                return 0;
            dados.First();
            Layout.ImportarDataSet(&dados, true);
        }
        TClientDataSet* ds = Layout.DataSetLayOut();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            GravarLinha(Layout.Exportarlinha(ds));
            ++linhas;
        }
    } else {
        // Participants and items of a large month: read a batch at a time.
        linhas = GravarRegistro(Sql, Layout, true);
        // Returning here keeps a record without lines out of the counts, as the empty check above
        // does for a single row.
        if (linhas == 0)
            return 0;
    }
    SomarRegistro9900(Registro, linhas);
    return linhas;
}

// The header does not go through GerarRegistro because its row must be changed between import and
// writing: the version, the type of bookkeeping and the period come from the request.
void TBlocoSPED0000::GerarRegistro0000() {
    auto lout = CriarLayout<TLayOutSPED0000>(TipoProcessamentoSPED);
    TClientDataSet dados;
    AbrirRegistro(SQLRegistro0000(CodContribuinte, CodEstabelecimento, Versao, TipoBD(),
                                  TipoProcessamentoSPED),
                  *lout, dados);
    // A file without its header is no EFD file: the run stops, and the driver leaves no file.
    if (dados.IsEmpty())
        throw EVorstalError(MensagemSem0000());
    dados.First();
    lout->ImportarDataSet(&dados, true);
    TClientDataSet* ds = lout->DataSetLayOut();
    ds->First();
    // The changes must be posted before Exportarlinha, so that the line carries these values and
    // not the imported ones.
    ds->Edit();
    const auto definir = [ds](const char* campo, const QString& valor) {
        ds->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
    };
    definir("COD_VER", Versao);
    const QString escrituracao = TiposFiscais::TipoEscrituracaoToString(TipoEscrituracao);
    // The same code goes to TIPO_ESCRIT in EFD Contribuições and to COD_FIN in the other kinds;
    // only the former also takes the special situation and the earlier receipt number.
    if (TipoProcessamentoSPED == tpsPisCofins) {
        definir("TIPO_ESCRIT", escrituracao);
        definir("IND_SIT_ESP", TiposFiscais::TipoSituacaoEspecialToString(TipoSituacaoEspecial));
        definir("NUM_REC_ANTERIOR", NumReciboAnterior);
    } else {
        definir("COD_FIN", escrituracao);
    }
    // Day, month and year without separators: 1 March 2024 becomes 01032024.
    definir("DT_INI", DataInicial.toString(kFormatoData));
    definir("DT_FIN", DataFinal.toString(kFormatoData));
    ds->Post();
    // A state or municipality missing from the register is written empty, never as a made-up
    // code, and named to the one who asked for the file.
    const QString dono = TipoProcessamentoSPED == tpsPisCofins
                             ? QStringLiteral("do contribuinte %1").arg(CodContribuinte)
                             : QStringLiteral("do estabelecimento %1").arg(CodEstabelecimento);
    // Trimmed first, so a field of blanks counts as missing too. The note does not stop the run;
    // the header is still written below.
    if (ds->FieldByName(QStringLiteral("UF"))->AsString().trimmed().isEmpty())
        Saida->AnotarDadoAusente(QStringLiteral("UF %1 (registro 0000)").arg(dono));
    if (ds->FieldByName(QStringLiteral("COD_MUN"))->AsString().trimmed().isEmpty())
        Saida->AnotarDadoAusente(
            QStringLiteral("código do município (COD_MUN) %1 (registro 0000)").arg(dono));
    GravarLinha(lout->Exportarlinha(ds));
    SomarRegistro9900(QStringLiteral("0000"), 1);
}

void TBlocoSPED0000::GerarRegistro0001() {
    // Held until the block shows its body: block 0 always has one, so IND_MOV is "0".
    auto lout = CriarLayout<TLayOutSPED0001>(tpsPisCofins);
    AbrirBloco(LinhaPadrao(*lout));
    SomarRegistro9900(QStringLiteral("0001"), 1);
}

void TBlocoSPED0000::GerarRegistro0005() {
    auto lout = CriarLayout<TLayOutSPED0005>(TipoProcessamentoSPED);
    GerarRegistro(*lout, QStringLiteral("0005"),
                  SQLRegistro0005(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                  Versao, TipoBD(), TipoProcessamentoSPED),
                  true);
}

void TBlocoSPED0000::GerarRegistro0015() {
    auto lout = CriarLayout<TLayOutSPED0015>(TipoProcessamentoSPED);
    GerarRegistro(*lout, QStringLiteral("0015"),
                  ConsultaCadastro(SQLRegistro0015(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, Versao, TipoBD(), tpsPisCofins)));
}

// The accountant is selected without the establishment, so EFD Contribuições can write this record
// before 0140 has set one.
void TBlocoSPED0000::GerarRegistro0100() {
    auto lout = CriarLayout<TLayOutSPED0100>(tpsPisCofins);
    GerarRegistro(*lout, QStringLiteral("0100"),
                  SQLRegistro0100(CodContribuinte, CodContabilista, DataInicial, DataFinal, Versao,
                                  TipoBD(), tpsPisCofins),
                  true);
}

void TBlocoSPED0000::GerarRegistro0110() {
    auto lout = CriarLayout<TLayOutSPED0110>(TipoProcessamentoSPED);
    if (GerarRegistro(*lout, QStringLiteral("0110"),
                      SQLRegistro0110(CodContribuinte, Versao, TipoBD(), tpsPisCofins), true) == 0)
        return;
    // A non-cumulative taxpayer (or one under both regimes) apportioning its common credits
    // proportionally declares its gross revenue: written as zeros.
    TClientDataSet* ds = lout->DataSetLayOut();
    // The writing loop in GerarRegistro left the cursor past the end, so it is moved back before
    // the fields are read.
    ds->First();
    const QString incidencia = ds->FieldByName(QStringLiteral("COD_INC_TRIB"))->AsString();
    const QString apropriacao = ds->FieldByName(QStringLiteral("IND_APRO_CRED"))->AsString();
    // COD_INC_TRIB "3" with IND_APRO_CRED "2" gives a 0111; "2" with "2", or "1" with "1", gives
    // none.
    if ((incidencia == QLatin1String("1") || incidencia == QLatin1String("3")) &&
        apropriacao == QLatin1String("2")) {
        AtualizarPontoProcessamento(QStringLiteral("Bloco 0 - 111"));
        // Fixed text, the record code and five zeros, written without a layout; it therefore has
        // to be counted separately.
        GravarLinha(QStringLiteral("|0111|0|0|0|0|0|"));
        SomarRegistro9900(QStringLiteral("0111"), 1);
    }
}

// Each establishment comes out as a group: its 0140, then its 0150, 0190, 0200, 0400 and 0450,
// then the next 0140. Without establishments none of these records is written.
void TBlocoSPED0000::GerarRegistro0140() {
    auto lout = CriarLayout<TLayOutSPED0140>(tpsPisCofins);
    {
        TClientDataSet dados;
        AbrirRegistro(SQLRegistro0140(CodContribuinte, Versao, TipoBD(), tpsPisCofins), *lout,
                      dados);
        if (dados.IsEmpty())
            return;
        // All rows are imported, not just the first, and the query's dataset is released before
        // the nested queries start.
        lout->ImportarDataSet(&dados, false);
    }
    TClientDataSet* ds = lout->DataSetLayOut();
    // The loop writes every row, so the row count is the number of 0140 lines. Two establishments
    // with 30 and 20 participants end as 2 under 0140 and 50 under 0150.
    SomarRegistro9900(QStringLiteral("0140"), ds->RecordCount());
    // Each establishment's registers follow its line; their counts add up over the
    // establishments.
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        // The nested writers build their queries from this member, so it must be set before they
        // run. It keeps the last establishment after the loop, which the later 0500 and 0600
        // queries do not use.
        CodEstabelecimento = ds->FieldByName(QStringLiteral("COD_EST"))->AsString();
        GerarRegistro0150();
        GerarRegistro0190();
        GerarRegistro0200();
        GerarRegistro0400();
        GerarRegistro0450();
    }
}

void TBlocoSPED0000::GerarRegistro0150() {
    // Participants stay out of a file without movement, even of the point-of-sale one.
    auto lout = CriarLayout<TLayOutSPED0150>(tpsPisCofins);
    GerarRegistro(*lout, QStringLiteral("0150"),
                  ConsultaRegistro(SQLRegistro0150(
                      CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, Versao, TipoBD(),
                      TipoProcessamentoSPED, DtaInventario, MotivoInventario)));
}

// Gets the same period, inventory and GeraECF arguments as 0200, whose items refer to the units
// listed here; the two selections should change together.
void TBlocoSPED0000::GerarRegistro0190() {
    auto lout = CriarLayout<TLayOutSPED0190>(tpsPisCofins);
    GerarRegistro(*lout, QStringLiteral("0190"),
                  ConsultaCadastro(SQLRegistro0190(
                      CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, DtaInventario,
                      MotivoInventario, Versao, TipoBD(), TipoProcessamentoSPED, GeraECF)));
}

void TBlocoSPED0000::GerarRegistro0200() {
    auto lout = CriarLayout<TLayOutSPED0200>(TipoProcessamentoSPED);
    // Whether the ERP's fiscal classification is at hand, asked once per call.
    const bool integracao = FConexaoServidor->TabelaExiste(QStringLiteral("CLASSIFICACAO_FISCAL"));
    GerarRegistro(
        *lout, QStringLiteral("0200"),
        ConsultaCadastro(SQLRegistro0200(CodContribuinte, CodEstabelecimento, DataInicial,
                                         DataFinal, DtaInventario, MotivoInventario, Versao,
                                         TipoBD(), TipoProcessamentoSPED, integracao, GeraECF)));
}

void TBlocoSPED0000::GerarRegistro0300() {
    auto lout = CriarLayout<TLayOutSPED0300>(TipoProcessamentoSPED);
    GerarRegistro(*lout, QStringLiteral("0300"),
                  ConsultaCadastro(SQLRegistro0300(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, Versao, TipoBD(), tpsPisCofins)));
}

void TBlocoSPED0000::GerarRegistro0400() {
    auto lout = CriarLayout<TLayOutSPED0400>(tpsPisCofins);
    GerarRegistro(*lout, QStringLiteral("0400"),
                  ConsultaCadastro(SQLRegistro0400(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, Versao, TipoBD(), tpsPisCofins)));
}

void TBlocoSPED0000::GerarRegistro0450() {
    auto lout = CriarLayout<TLayOutSPED0450>(tpsPisCofins);
    GerarRegistro(*lout, QStringLiteral("0450"),
                  ConsultaCadastro(SQLRegistro0450(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, Versao, TipoBD(), tpsPisCofins)));
}

void TBlocoSPED0000::GerarRegistro0460() {
    auto lout = CriarLayout<TLayOutSPED0460>(TipoProcessamentoSPED);
    GerarRegistro(*lout, QStringLiteral("0460"),
                  ConsultaCadastro(SQLRegistro0460(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, Versao, TipoBD(), tpsPisCofins)));
}

// Selected by taxpayer and period alone, so one list serves all the establishments of the file;
// 0600 works the same way.
void TBlocoSPED0000::GerarRegistro0500() {
    auto lout = CriarLayout<TLayOutSPED0500>(tpsPisCofins);
    GerarRegistro(*lout, QStringLiteral("0500"),
                  ConsultaCadastro(SQLRegistro0500(CodContribuinte, DataInicial, DataFinal, Versao,
                                                   TipoBD(), tpsPisCofins)));
}

void TBlocoSPED0000::GerarRegistro0600() {
    auto lout = CriarLayout<TLayOutSPED0600>(tpsPisCofins);
    GerarRegistro(*lout, QStringLiteral("0600"),
                  ConsultaCadastro(SQLRegistro0600(CodContribuinte, DataInicial, DataFinal, Versao,
                                                   TipoBD(), tpsPisCofins)));
}

void TBlocoSPED0000::GerarRegistro0990() {
    auto lout = CriarLayout<TLayOutSPED0990>(tpsPisCofins);
    GravarRegistroEncerramento(*lout, QLatin1Char('0'));
    // Counted before the hand-over, so that 0990 itself is among the counts given to block 9.
    SomarRegistro9900(QStringLiteral("0990"), 1);
    DescarregarRegistros9900();
}
