/*
 * Writes the invoices, fiscal coupons and utility bills of a SPED file, along one of three paths
 * chosen by the kind of file: each opens with C001, writes the body and closes with C990. Rows
 * come from SQL read through layout objects; a parent line is written first, then its children,
 * which are mostly read for many parents at once and picked by a text key. The current
 * establishment, document, printer and day travel in members that a parent sets before the methods
 * below it run. Counts are gathered record by record and released to block 9 after C990.
 */
#include "U_BlocoSPEDC000.h"

#include <QSet>
#include <algorithm>
#include <optional>

#include "U_ChavesLoteSPED.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_CuponsSemEquipamento.h"
#include "U_Field.h"
#include "U_LayOutSPEDBlocoA.h"
#include "U_LayOutSPEDBlocoC.h"
#include "U_LayOutSPEDBlocoC180.h"
#include "U_LayOutSPEDBlocoC600.h"
#include "U_LayOutSPEDBlocoCEcf.h"
#include "U_LeituraPeriodoSPED.h"
#include "U_SaidaSPED.h"

TBlocoSPEDC000::TBlocoSPEDC000(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSPEDEscrita(ConexaoServidor, parent) {}

// Groups the two kinds of file that follow the ICMS rules. Since GerarBlocoCIntegracaoFiscal
// writes no invoices, for tpsContimatic the answer matters only under GerarRegistroC400, where it
// picks the fiscal form of the C405 children.
bool TBlocoSPEDC000::Fiscal() const {
    return TipoProcessamentoSPED == tpsIcmsIpi || TipoProcessamentoSPED == tpsContimatic;
}

// Turns the operation flag of the current document into the one-element set that the queries of
// C190, C195 and C197 take. An empty flag counts as "0", so these queries are given an operation
// even when no document has set one.
TTipoIndOperSet TBlocoSPEDC000::OperacaoDocumento() const {
    return TTipoIndOperSet{TiposFiscais::StringToTipoIndOper(
        flg_docto_fiscal.isEmpty() ? QStringLiteral("0") : flg_docto_fiscal)};
}

void TBlocoSPEDC000::Processar() {
    TBlocoSPED::Processar();
    switch (TipoProcessamentoSPED) {
        case tpsPisCofins:
            // GerarRegistroC010 sets CodEstabelecimento later, one establishment at a time, so the
            // notes are taken once here with an empty establishment. The fiscal path below works
            // with the establishment that was set before Processar.
            AnotarCuponsSemEquipamento(QString(), RegistrosNaoCumulativos(IndIncidenciaTributaria));
            GerarBlocoCContribuicoes();
            break;
        case tpsIcmsIpi:
            AnotarCuponsSemEquipamento(CodEstabelecimento, true, true);
            GerarBlocoCFiscal();
            break;
        case tpsContimatic:
            GerarBlocoCIntegracaoFiscal();
            break;
        // A file of another kind gets nothing from this block, not even C001 and C990.
        default:
            break;
    }
}

void TBlocoSPEDC000::AnotarCuponsSemEquipamento(const QString& Estabelecimento, bool ComReducao,
                                                bool ComCfeEcf) {
    // Without an output to hold the notes the lookup behind them would serve nothing, so it is not
    // made.
    if (Saida == nullptr)
        return;
    for (const QString& aviso : TCuponsSemEquipamento(CodContribuinte, Estabelecimento, DataInicial,
                                                      DataFinal, ComReducao, ComCfeEcf)
                                    .Avisos(*FConexaoServidor))
        Saida->AnotarForaDoArquivo(aviso);
}

// C001 is not written here: GerarRegistroC010 writes it, because its indicator depends on whether
// that method's query finds an establishment.
void TBlocoSPEDC000::GerarBlocoCContribuicoes() {
    AtualizarPontoProcessamento(QStringLiteral("Bloco C - 010"));
    GerarRegistroC010();
    AtualizarPontoProcessamento(QStringLiteral("Bloco C - 990"));
    GerarRegistroC990();
}

void TBlocoSPEDC000::GerarBlocoCFiscal() {
    // The movement test reads the real data whatever the options say; the opening record
    // still announces what the body holds.
    QString indMov =
        IndicaMovimento(FConexaoServidor,
                        SQLRegistroC100(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                        Versao, TipoBD(), TipoProcessamentoSPED, false));
    // Each further query runs only while the answer is still "1", no movement, so the first source
    // with rows settles it. Example: no invoices and no printers but one bill gives "1", "1" and
    // "0"; the C800 query is skipped, C001 gets "0" and the body is written.
    if (indMov == QLatin1String("1"))
        indMov = IndicaMovimento(FConexaoServidor,
                                 SQLRegistroC400(CodContribuinte, CodEstabelecimento, DataInicial,
                                                 DataFinal, Versao, TipoBD()));
    // The bills as this file takes them: the own ones too, which EFD Contribuições leaves out.
    if (indMov == QLatin1String("1"))
        indMov = IndicaMovimento(FConexaoServidor,
                                 SQLRegistroC500(CodContribuinte, CodEstabelecimento, DataInicial,
                                                 DataFinal, Versao, TipoBD(), tpsIcmsIpi));
    if (indMov == QLatin1String("1"))
        indMov = IndicaMovimento(
            FConexaoServidor,
            SQLRegistroC800(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD()));
    GerarRegistroC001(indMov);
    // With "1" the whole body is skipped, and C001 and C990 are the block's only records.
    if (indMov == QLatin1String("0")) {
        AtualizarPontoProcessamento(QStringLiteral("Bloco C - 100"));
        GerarRegistroC100();
        if (GeraECF) {
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 400"));
            GerarRegistroC400();
        }
        AtualizarPontoProcessamento(QStringLiteral("Bloco C - 500"));
        GerarRegistroC500();
        // The CF-e SAT, whose ICMS the ledger counts whatever the ECF option says: per coupon
        // for the profiles "A...", per equipment and day for the others.
        if (Perfil.startsWith(QLatin1Char('A')) || Perfil.isEmpty()) {
            // An empty profile is handled like an "A" one and gets a record per coupon.
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 800"));
            GerarRegistroC800();
        } else {
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 860"));
            GerarRegistroC860Fiscal();
        }
    }
    AtualizarPontoProcessamento(QStringLiteral("Bloco C - 990"));
    GerarRegistroC990();
}

// The body of this kind of file is the printers' movement alone, but invoices count as movement
// too. The C400 query is needed for the indicator only when no invoice was found.
void TBlocoSPEDC000::GerarBlocoCIntegracaoFiscal() {
    QString indMov =
        IndicaMovimento(FConexaoServidor,
                        SQLRegistroC100(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                        Versao, TipoBD(), TipoProcessamentoSPED, false));
    if (indMov == QLatin1String("1"))
        indMov = IndicaMovimento(FConexaoServidor,
                                 SQLRegistroC400(CodContribuinte, CodEstabelecimento, DataInicial,
                                                 DataFinal, Versao, TipoBD()));
    GerarRegistroC001(indMov);
    if (indMov == QLatin1String("0") && GeraECF) {
        AtualizarPontoProcessamento(QStringLiteral("Bloco C - 400"));
        GerarRegistroC400();
    }
    AtualizarPontoProcessamento(QStringLiteral("Bloco C - 990"));
    GerarRegistroC990();
}

// The finished line is handed to AbrirBloco instead of GravarLinha, so this must be called once,
// before the first body line of the block. IndMov is "0" for a block with movement and "1" for one
// without.
void TBlocoSPEDC000::GerarRegistroC001(const QString& IndMov) {
    auto lout = CriarLayout<TLayOutSPEDC001>(tpsPisCofins);
    TClientDataSet* ds = lout->DataSetLayOut();
    ds->Append();
    ds->FieldByName(QStringLiteral("IND_MOV"))->SetAsString(IndMov);
    ds->Post();
    AbrirBloco(lout->Exportarlinha(ds));
    SomarRegistro9900(QStringLiteral("C001"), 1);
}

void TBlocoSPEDC000::GerarRegistroC010() {
    TClientDataSet dados;
    auto lout = CriarLayout<TLayOutSPEDC010>(tpsPisCofins);
    // Kept for files of ECF movement only.
    const QString sql = GerarSPEDSemMovimento && !GeraSomenteECF
                            ? SQLRegistroSemMovimento()
                            : SQLRegistroC010(CodContribuinte, DataInicial, DataFinal, Versao,
                                              TipoBD(), tpsPisCofins);
    // The rows go into a dataset of their own because C001, which must come first, needs to know
    // whether there are any. They are moved into the layout afterwards.
    AbrirRegistro(sql, *lout, dados);
    // Done before the empty test, so the shared list follows this query also when it finds
    // nothing.
    if (cdsEstabelecimento != nullptr)
        cdsEstabelecimento->CopiarDados(dados);
    if (dados.IsEmpty()) {
        GerarRegistroC001(QStringLiteral("1"));
        return;
    }
    GerarRegistroC001(QStringLiteral("0"));
    lout->ImportarDataSet(&dados, false);
    TClientDataSet* ds = lout->DataSetLayOut();
    qint64 linhas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        // The queries of the records below filter by this member, so it must be set before the
        // first of them runs. After the loop it keeps the last establishment.
        CodEstabelecimento = ds->FieldByName(QStringLiteral("CNPJ"))->AsString();
        AtualizarPontoProcessamento(QStringLiteral("Bloco C - 100"));
        GerarRegistroC100();
        AtualizarPontoProcessamento(QStringLiteral("Bloco C - 180"));
        GerarRegistroC180();
        AtualizarPontoProcessamento(QStringLiteral("Bloco C - 190"));
        // Stays at zero in this kind of file: outside the fiscal ones GerarRegistroC190 reports
        // its own lines, and the variable merely fills the parameter.
        qint64 totalC190 = 0;
        GerarRegistroC190(totalC190);
        AtualizarPontoProcessamento(QStringLiteral("Bloco C - 380"));
        GerarRegistroC380();
        AtualizarPontoProcessamento(QStringLiteral("Bloco C - 395"));
        GerarRegistroC395();
        // In the order of the official registers table: C400, C490, C500, C600, then C860. The
        // non-cumulative regime takes the coupons per printer and day (C400) and per SAT unit
        // and day (C860); the cumulative one (here by detailed records) consolidates the
        // period's printer and SAT coupons per model (C490). A taxpayer under both regimes has
        // no cumulative criterion (IND_REG_CUM is only for the cumulative regime alone): it
        // keeps the non-cumulative records, its coupons per day with each line under its own
        // CST and rates, the cumulative lines among them, as the ledger counts them.
        const bool naoCumulativo = RegistrosNaoCumulativos(IndIncidenciaTributaria);
        // With GeraECF a non-cumulative establishment goes through C400, C500, C600 and C860, and
        // a purely cumulative one through C490 and C600. Without GeraECF the first keeps C500 and
        // C600, the second C600 alone.
        if (naoCumulativo && GeraECF) {
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 400"));
            GerarRegistroC400();
        }
        if (naoCumulativo) {
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 500"));
            GerarRegistroC500();
        } else if (IndIncidenciaTributaria == titCumulativo && GeraECF) {
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 490"));
            GerarRegistroC490Contribuicoes();
        }
        AtualizarPontoProcessamento(QStringLiteral("Bloco C - 600"));
        GerarRegistroC600();
        if (naoCumulativo && GeraECF) {
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 860"));
            GerarRegistroC860();
        }
    }
    SomarRegistro9900(QStringLiteral("C010"), linhas);
}

namespace {

// The invoices read at a time through the cursor; their children are read for a group of them
// at a time (below), so the queries per batch stay few.
constexpr int kLoteC100 = 250;

// The child rows (complements, items, totals) held at a time. A batch's invoices are loaded and
// written in groups sized from the rows per invoice seen so far, so that invoices of thousands
// of items never hold a whole batch's items at once; the first group is small, as nothing has
// been seen yet.
constexpr qint64 kFilhosPorGrupo = 20000;
constexpr int kPrimeiroGrupoC100 = 4;

// The fields of the analytical totals CompletarReducaoBase reads and writes, found once for the
// rows of a layout.
struct TCamposReducao {
    // Keeps pointers to fields that belong to ds, so it must not outlive that dataset. Reducao is
    // the only one of the four that is written.
    explicit TCamposReducao(const TClientDataSet* ds)
        : Cst(ds->FieldByName(QStringLiteral("CST_ICMS"))),
          Reducao(ds->FieldByName(QStringLiteral("VL_RED_BC"))),
          Operacao(ds->FieldByName(QStringLiteral("VL_OPR"))),
          Base(ds->FieldByName(QStringLiteral("VL_BC_ICMS"))) {}
    const TField* Cst;
    TField* Reducao;
    const TField* Operacao;
    const TField* Base;
};

// Whether the CST, written in three digits, ends in 20 or 70.
bool SituacaoReduzida(qint64 Cst) {
    // The common case without the text: a CST of at most three digits ends in its last two.
    if (Cst >= 0 && Cst <= 999)
        return Cst % 100 == 20 || Cst % 100 == 70;
    const QString situacao = QStringLiteral("%1").arg(Cst, 3, 10, QLatin1Char('0')).mid(1, 2);
    return situacao == QLatin1String("20") || situacao == QLatin1String("70");
}

// A reduced base (CST x20 or x70) without its reduction: the part of the operation outside the
// base, never below zero.
void CompletarReducaoBase(TClientDataSet* ds, const TCamposReducao& c) {
    // A reduction that the query already brought is kept. With CST 020, an operation of 1,000.00
    // and a base of 600.00, the missing reduction becomes 400.00; with a base of 1,100.00 the
    // difference of -100.00 is raised to 0.
    if (SituacaoReduzida(c.Cst->AsInteger()) && c.Reducao->AsCurrency() == Currency()) {
        Currency valor = c.Operacao->AsCurrency() - c.Base->AsCurrency();
        if (valor < Currency())
            valor = Currency();
        // The row must be in edit state to take the value, and posted before the caller exports
        // the line.
        ds->Edit();
        c.Reducao->SetAsCurrency(valor);
        ds->Post();
    }
}

}  // namespace

// Works at three levels. PercorrerLotes fills the layout with a batch of documents and calls
// gravarLote; gravarLote cuts the batch into groups; carregarLote reads the children of one group
// in a single sending. Each document is then written, followed at once by its own children in
// record order: C110, C111, C120, C140, C170, C175, C190, C195. The members set for a document
// feed the methods that still query one document at a time, such as GerarRegistroC111 and
// GerarRegistroC140.
void TBlocoSPEDC000::GerarRegistroC100() {
    auto lout = CriarLayout<TLayOutSPEDC100>(tpsPisCofins);
    // Set only for a purely cumulative taxpayer under the detailed competence regime; the C100
    // query is the one place in this method that uses it.
    const bool flgRCD = IndIncidenciaTributaria == titCumulativo &&
                        IndRegimeCumulativo == titRegimeCompetenciaDetalhado;
    const bool fiscal = Fiscal();
    const bool contribuicoes = TipoProcessamentoSPED == tpsPisCofins;
    TClientDataSet* ds = lout->DataSetLayOut();
    // These fields are looked up once and read while the batch moves from row to row, which relies
    // on gravarLote being given this layout's own dataset.
    const TField* codPart = ds->FieldByName(QStringLiteral("COD_PART"));
    const TField* codDoc = ds->FieldByName(QStringLiteral("COD_DOC"));
    const TField* numDoc = ds->FieldByName(QStringLiteral("NUM_DOC"));
    const TField* indOper = ds->FieldByName(QStringLiteral("IND_OPER"));
    const TField* qtdProcRef = ds->FieldByName(QStringLiteral("QTD_PROC_REF"));
    const TField* qtdObsAj = ds->FieldByName(QStringLiteral("QTD_OBS_AJ"));
    const TField* codFatura = ds->FieldByName(QStringLiteral("COD_FATURA_NF"));
    const TField* codSistema = ds->FieldByName(QStringLiteral("COD_SISTEMA"));
    const TField* chvEscrita = ds->FieldByName(QStringLiteral("CHV_ESCRITA"));
    const TField* codMod = ds->FieldByName(QStringLiteral("COD_MOD"));
    const TField* dtDoc = ds->FieldByName(QStringLiteral("DT_DOC"));
    const TField* chvNfe = ds->FieldByName(QStringLiteral("CHV_NFE"));
    const TField* codSit = ds->FieldByName(QStringLiteral("COD_SIT"));

    // The complements, import documents, items and analytical totals, read for each batch of
    // documents the layout holds.
    const QStringList colunasPai = TChavesLoteSPED::ColunasDocumento(true);
    // A reader finds a parent's rows by comparing these columns with a key text, so the columns
    // and the parts of the key must stay in the same order.
    TLeituraPeriodoSPED c110(CriarLayout<TLayOutSPEDC110>(TipoProcessamentoSPED), colunasPai);
    TLeituraPeriodoSPED c120(CriarLayout<TLayOutSPEDC120>(TipoProcessamentoSPED), colunasPai);
    // Form A in both files: the EFD Contribuições declaration.
    TLeituraPeriodoSPED c170(CriarLayout<TLayOutSPEDC170>(tpsPisCofins), colunasPai);
    TLeituraPeriodoSPED c190(CriarLayout<TLayOutSPEDC190>(TipoProcessamentoSPED), colunasPai);
    // Holds a value only in a fiscal file; the code that dereferences it runs under the same
    // condition.
    std::optional<TCamposReducao> camposC190;
    if (fiscal)
        camposC190.emplace(c190.Layout().DataSetLayOut());
    auto loutC191 = CriarLayout<TLayOutSPEDC191>(TipoProcessamentoSPED);
    // The NFC-e's items (EFD Contribuições), by the NFC-e's day, number and key.
    TLeituraPeriodoSPED c175(
        CriarLayout<TLayOutSPEDC175>(tpsPisCofins),
        {QStringLiteral("PAI_DIA"), QStringLiteral("PAI_DOC"), QStringLiteral("PAI_CHV")});
    // The NFC-e's ICMS totals (ICMS/IPI file), by the NFC-e's day, number and key under the
    // columns of the documents' totals.
    TLeituraPeriodoSPED c190Nfce(
        CriarLayout<TLayOutSPEDC190>(TipoProcessamentoSPED),
        {QStringLiteral("PAI_PART"), QStringLiteral("PAI_DOC"), QStringLiteral("PAI_OPER")});
    // The NFC-e of the group at hand: gravarLote refills this list before each call of
    // carregarLote, which reads it.
    QList<TNfceC175> nfces;
    // Builds the key in the order of the three columns given to c175 and c190Nfce: for number 123
    // of 5 March 2024 the parts are 20240305, 123 and the CHV_NFE value. A day in another format
    // would find no child.
    const auto chaveNfce = [](const TNfceC175& Nfce) {
        return TLeituraPeriodoSPED::Chave(
            {Nfce.Dia.toString(QStringLiteral("yyyyMMdd")), Nfce.Numero, Nfce.Chave});
    };
    // A group's children are read with their queries sent together: the server runs them one
    // after the other without waiting for the program between them.
    const auto carregarLote = [&](const QStringList& Lote) {
        const TTipoBD tipoBD = TipoBD();
        std::vector<std::pair<TLeituraPeriodoSPED*, QString>> leituras;
        leituras.emplace_back(
            &c110, SQLRegistroC110Lote(CodContribuinte, CodEstabelecimento, Lote, DataInicial,
                                       DataFinal, tipoBD, TipoProcessamentoSPED));
        leituras.emplace_back(
            &c120, SQLRegistroC120Lote(CodContribuinte, CodEstabelecimento, Lote, DataInicial,
                                       DataFinal, tipoBD, TipoProcessamentoSPED));
        leituras.emplace_back(
            &c170, SQLRegistroC170Lote(CodContribuinte, CodEstabelecimento, Lote, DataInicial,
                                       DataFinal, tipoBD, TipoProcessamentoSPED));
        if (fiscal)
            leituras.emplace_back(
                &c190, SQLRegistroC190Lote(CodContribuinte, CodEstabelecimento, Lote, DataInicial,
                                           DataFinal, tipoBD, TipoProcessamentoSPED));
        // In a group without NFC-e, c175 and c190Nfce are not read and keep the rows of an earlier
        // group. No document of such a group looks there, because the tests that fill nfces are
        // repeated when the children are written.
        if (contribuicoes && !nfces.isEmpty())
            leituras.emplace_back(
                &c175, SQLRegistroC175Lote(CodContribuinte, CodEstabelecimento, nfces, tipoBD));
        if (fiscal && !nfces.isEmpty())
            leituras.emplace_back(
                &c190Nfce,
                SQLRegistroC190NfceLote(CodContribuinte, CodEstabelecimento, nfces, tipoBD));
        LerFilhos(leituras);
    };

    qint64 totalC110 = 0;
    qint64 totalC120 = 0;
    qint64 totalC140 = 0;
    qint64 totalC141 = 0;
    qint64 totalC170 = 0;
    qint64 totalC175 = 0;
    qint64 totalC190 = 0;
    qint64 totalC191 = 0;
    // Whether a document of that model was met. The two flags decide if the C140, C141 and C175
    // counts are reported at the end, even when a count is zero.
    bool modelo01 = false;
    bool modelo65 = false;
    // Each row's key as its children's rows carry it (the document's whole key: documents alike
    // in participant, number and operation may come from other systems or bookkeeping keys),
    // and the batch's document numbers; no key for a row without participant, whose children's
    // queries find nothing.
    TChavesLoteSPED chaves = TChavesLoteSPED::Documento(QStringLiteral("IND_OPER"));
    // Per row of a batch: its document number as the children's queries filter by it, and the
    // NFC-e it is, if any.
    std::vector<QString> numeros;
    std::vector<std::optional<TNfceC175>> nfcesLote;
    // Lives outside gravarLote, so what one batch showed about the rows per invoice carries over
    // to the next.
    int grupo = kPrimeiroGrupoC100;
    const auto gravarLote = [&](TClientDataSet& Lote) {
        chaves.Coletar(Lote);
        // Both lists get one entry per row, an empty one in nfcesLote where the row is not queued
        // as an NFC-e, because they are indexed by row position together with chaves.Chave(i).
        numeros.clear();
        nfcesLote.clear();
        for (Lote.First(); !Lote.Eof(); Lote.Next()) {
            numeros.push_back(TChavesLoteSPED::Numero(codDoc->AsString()));
            // In a fiscal file an NFC-e with COD_SIT 2 is not queued, and the choice of the C190
            // source further down repeats the same test. Change both together: a document that
            // looked in c190Nfce without having been queued would find no totals.
            if (codMod->AsString() == QLatin1String("65") &&
                (contribuicoes || codSit->AsInteger() != 2))
                nfcesLote.emplace_back(
                    TNfceC175{QDate::fromString(dtDoc->AsString(), QStringLiteral("ddMMyyyy")),
                              codDoc->AsString(), chvNfe->AsString()});
            else
                nfcesLote.emplace_back();
        }
        const int total = int(numeros.size());
        // The pass above ended past the last row. From here the cursor moves one row per document
        // through all the groups, in step with linha, and is not reset between groups.
        Lote.First();
        for (int inicio = 0; inicio < total;) {
            // The last group takes what is left: for 10 rows, with the size staying at 4, the
            // ranges are 0 to 4, 4 to 8 and 8 to 10, the end excluded.
            const int fim = std::min(total, inicio + grupo);
            QStringList lista;
            QSet<QString> vistos;
            nfces.clear();
            for (int i = inicio; i < fim; ++i) {
                // A number is listed once even if several documents share it: rows numbered 10, 10
                // and 11 give 10 and 11. The children of both documents 10 then arrive together,
                // and the full key separates them when they are written. A row without a key adds
                // no number, so the list can be empty.
                if (!chaves.Chave(i).isEmpty() && !vistos.contains(numeros[std::size_t(i)])) {
                    vistos.insert(numeros[std::size_t(i)]);
                    lista << numeros[std::size_t(i)];
                }
                if (nfcesLote[std::size_t(i)])
                    nfces.append(*nfcesLote[std::size_t(i)]);
            }
            carregarLote(lista);
            const qint64 filhos = c110.Layout().DataSetLayOut()->RecordCount() +
                                  c120.Layout().DataSetLayOut()->RecordCount() +
                                  c170.Layout().DataSetLayOut()->RecordCount() +
                                  c190.Layout().DataSetLayOut()->RecordCount();
            for (int linha = inicio; linha < fim; ++linha, Lote.Next()) {
                const QString& chave = chaves.Chave(linha);
                // The document's line goes out before anything below it, since a child record
                // belongs to the last C100 line written.
                GravarLinha(lout->Exportarlinha(&Lote));
                // GerarRegistroC111, GerarRegistroC140, GerarRegistroC190 and GerarRegistroC195
                // take no document as argument: they read it from these members, which must
                // therefore be set before the first child is written. After the loop the members
                // keep the values of the last document.
                CodParticipante = codPart->AsString();
                cod_fdocto_fiscal = codDoc->AsString();
                FNumDocumento = numDoc->AsString();
                flg_docto_fiscal = QString::number(indOper->AsInteger());
                QtdProcRef = int(qtdProcRef->AsInteger());
                QtdObsAj = int(qtdObsAj->AsInteger());
                // The invoice the document is tied to, under its source system and bookkeeping key.
                CodFatura = codFatura->AsString();
                CodSistema = codSistema->AsString();
                ChvEscrita = int(chvEscrita->AsInteger());
                const QString modelo = codMod->AsString();

                AtualizarPontoProcessamento(QStringLiteral("Bloco C - 110"));
                totalC110 += GravarFilhos(c110, chave, nullptr);
                // The count comes with the C100 row, which spares the query for a document without
                // referenced processes.
                if (QtdProcRef > 0) {
                    AtualizarPontoProcessamento(QStringLiteral("Bloco C - 111"));
                    GerarRegistroC111();
                }
                // The C120 rows are read for the whole group whatever the model, but written only
                // under these four.
                if (modelo == QLatin1String("01") || modelo == QLatin1String("1B") ||
                    modelo == QLatin1String("04") || modelo == QLatin1String("55")) {
                    AtualizarPontoProcessamento(QStringLiteral("Bloco C - 120"));
                    totalC120 += GravarFilhos(c120, chave, nullptr);
                }
                if (fiscal && modelo == QLatin1String("01")) {
                    modelo01 = true;
                    AtualizarPontoProcessamento(QStringLiteral("Bloco C - 140"));
                    GerarRegistroC140(totalC140, totalC141);
                }
                AtualizarPontoProcessamento(QStringLiteral("Bloco C - 170"));
                // The items use one layout in both kinds of file. The callback runs before each
                // line is written and, in a fiscal file, notes an item whose ICMS CST is blank.
                totalC170 += GravarFilhos(c170, chave, [&](TClientDataSet* ds) {
                    if (fiscal)
                        ConferirCstIcms(ds);
                });
                if (contribuicoes && modelo == QLatin1String("65")) {
                    modelo65 = true;
                    // DT_DOC holds the day as ddmmyyyy text: 05032024 becomes 5 March 2024, which
                    // chaveNfce turns into 20240305. The day queued in nfces was read the same
                    // way, so both lead to the same key.
                    DtaMovtoECF = QDate::fromString(dtDoc->AsString(), QStringLiteral("ddMMyyyy"));
                    AtualizarPontoProcessamento(QStringLiteral("Bloco C - 175"));
                    totalC175 += GravarFilhos(
                        c175, chaveNfce({DtaMovtoECF, cod_fdocto_fiscal, chvNfe->AsString()}),
                        nullptr);
                }
                // Three sources give the C190 lines: the NFC-e reader, a query for the single
                // document when it has no key, and the group's reader for the rest. Each adds to
                // totalC190, so the record is reported once, after the last document.
                if (fiscal) {
                    AtualizarPontoProcessamento(QStringLiteral("Bloco C - 190"));
                    // An NFC-e gathered from coupons has the totals of its items; another row
                    // without participant (a cancelled NF-e) has its totals looked up by its
                    // number alone.
                    if (modelo == QLatin1String("65") && codSit->AsInteger() != 2)
                        totalC190 += GravarFilhos(
                            c190Nfce,
                            chaveNfce(
                                {QDate::fromString(dtDoc->AsString(), QStringLiteral("ddMMyyyy")),
                                 cod_fdocto_fiscal, chvNfe->AsString()}),
                            nullptr);
                    else if (chave.isEmpty())
                        GerarRegistroC190(totalC190, &totalC191, modelo);
                    else
                        totalC190 += GravarFilhos(
                            c190, chave,
                            [&](TClientDataSet* ds) {
                                // Runs before the line is exported, so a reduction filled in here
                                // reaches the C190 line.
                                CompletarReducaoBase(ds, *camposC190);
                                ConferirCstIcms(ds);
                            },
                            [&](TClientDataSet* ds) {
                                // Called after the C190 line is out, which puts the C191 right
                                // under it. The count grows only if a line was written.
                                if (GravarRegistroC191(*loutC191, ds, modelo))
                                    ++totalC191;
                            });
                }
                // These records are queried document by document, so the count carried by the C100
                // row decides whether the query is run.
                if (QtdObsAj > 0) {
                    AtualizarPontoProcessamento(QStringLiteral("Bloco C - 195"));
                    GerarRegistroC195();
                }
            }
            // Sizes the next group to bring about 20,000 child rows. If 4 invoices brought 8,000,
            // the next group has 20,000 * 4 / 8,000 = 10. With no children the divisor becomes 1
            // and the result of 80,000 is cut to 250. One invoice with 50,000 rows gives 0, which
            // is raised to 1; with a size of 0 the loop would not advance.
            grupo = int(std::clamp<qint64>(
                kFilhosPorGrupo * (fim - inicio) / std::max<qint64>(1, filhos), 1, kLoteC100));
            inicio = fim;
        }
    };
    // The documents of the period a batch at a time: the layout holds one batch, and its
    // children are read for that batch alone.
    const qint64 linhas =
        PercorrerLotes(SQLRegistroC100(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                       Versao, TipoBD(), TipoProcessamentoSPED, flgRCD),
                       *lout, gravarLote, false, kLoteC100);
    // A period without documents reports no counts, not even zeros.
    if (linhas == 0)
        return;
    SomarRegistro9900(QStringLiteral("C100"), linhas);
    if (totalC110 > 0)
        SomarRegistro9900(QStringLiteral("C110"), totalC110);
    if (totalC120 > 0)
        SomarRegistro9900(QStringLiteral("C120"), totalC120);
    // A zero may be reported here, as for C170 below: block 9 leaves out the record types whose
    // counts add up to 0.
    if (modelo01) {
        SomarRegistro9900(QStringLiteral("C140"), totalC140);
        SomarRegistro9900(QStringLiteral("C141"), totalC141);
    }
    SomarRegistro9900(QStringLiteral("C170"), totalC170);
    if (modelo65)
        SomarRegistro9900(QStringLiteral("C175"), totalC175);
    if (fiscal)
        SomarRegistro9900(QStringLiteral("C190"), totalC190);
    if (totalC191 > 0)
        SomarRegistro9900(QStringLiteral("C191"), totalC191);
}

// Only leaves a note; the line is written either way. The document is named by FNumDocumento and
// CodParticipante, which GerarRegistroC100 sets before it writes the children. A layout without a
// CST_ICMS column is passed over, and a CST made of blanks counts as missing.
void TBlocoSPEDC000::ConferirCstIcms(TClientDataSet* Linha) {
    const TField* cst = Linha->FindField(QStringLiteral("CST_ICMS"));
    if (cst != nullptr && cst->AsString().trimmed().isEmpty())
        AnotarCstAusente(QStringLiteral("ICMS"), FNumDocumento, CodParticipante);
}

// Called for one document at a time, so the C111 count reaches SomarRegistro9900 in portions, one
// for each document that has such lines.
void TBlocoSPEDC000::GerarRegistroC111() {
    auto lout = CriarLayout<TLayOutSPEDRegProcRef>(tpsPisCofins);
    if (Carregar(SQLRegistroC111(CodContribuinte, CodEstabelecimento, CodParticipante,
                                 cod_fdocto_fiscal, flg_docto_fiscal, DataInicial, DataFinal,
                                 Versao, TipoBD(), TipoProcessamentoSPED),
                 *lout, true))
        SomarRegistro9900(QStringLiteral("C111"), GravarLinhas(*lout));
}

// Adds to counters owned by GerarRegistroC100, since it runs once per model 01 document and both
// counts are reported after the last one. A document tied to no invoice leaves them untouched.
void TBlocoSPEDC000::GerarRegistroC140(qint64& Total, qint64& TotalC141) {
    // The invoice is looked up by these keys, each compared with "=": a document without one of
    // them (written as null) has no invoice, and needs no query to say so.
    if (CodParticipante.isEmpty() || CodFatura.isEmpty() || CodSistema.isEmpty())
        return;
    auto lout = CriarLayout<TLayOutSPEDC140>(TipoProcessamentoSPED);
    if (!Carregar(SQLRegistroC140(CodContribuinte, CodEstabelecimento, CodParticipante, CodFatura,
                                  CodSistema, Versao, ChvEscrita, TipoBD(), TipoProcessamentoSPED),
                  *lout))
        return;
    TClientDataSet* ds = lout->DataSetLayOut();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++Total;
        AtualizarPontoProcessamento(QStringLiteral("Bloco C - 141"));
        GerarRegistroC141(TotalC141);
    }
}

// Takes the invoice from the same members as GerarRegistroC140 and is called right after a C140
// line, so its lines fall under that one.
void TBlocoSPEDC000::GerarRegistroC141(qint64& Total) {
    auto lout = CriarLayout<TLayOutSPEDC141>(TipoProcessamentoSPED);
    if (Carregar(SQLRegistroC141(CodContribuinte, CodEstabelecimento, CodParticipante, CodFatura,
                                 CodSistema, Versao, ChvEscrita, TipoBD(), TipoProcessamentoSPED),
                 *lout))
        Total += GravarLinhas(*lout);
}

// GerarLinhas writes the C180 lines and calls back after each one; the callback writes the C181,
// C185 and C188 lines of that item under it. The two child readers hold the whole period and are
// asked item by item.
void TBlocoSPEDC000::GerarRegistroC180() {
    auto lout = CriarLayout<TLayOutSPEDC180>(tpsPisCofins);
    // The PIS and COFINS of every item of the period, read at the first item.
    const QStringList colunas = {QStringLiteral("PAI_ITEM")};
    TLeituraPeriodoSPED c181(CriarLayout<TLayOutSPEDC181>(tpsPisCofins), colunas);
    TLeituraPeriodoSPED c185(CriarLayout<TLayOutSPEDC185>(tpsPisCofins), colunas);
    bool lidos = false;
    qint64 totalC181 = 0;
    qint64 totalC185 = 0;
    GerarLinhas(
        *lout, QStringLiteral("C180"),
        SQLRegistroC180Nfce(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD()),
        false, nullptr, [&](TClientDataSet* ds) {
            // Loading waits for the first C180 row, so an establishment without any costs no child
            // query. The false given to CarregarFilhos has to match the one given to GerarLinhas,
            // so that parents and children are withheld together in a file without movement.
            if (!lidos) {
                lidos = true;
                const TTipoBD tipoBD = TipoBD();
                CarregarFilhos(c181,
                               SQLRegistroC181NfceLote(CodContribuinte, CodEstabelecimento,
                                                       DataInicial, DataFinal, tipoBD),
                               false);
                CarregarFilhos(c185,
                               SQLRegistroC185NfceLote(CodContribuinte, CodEstabelecimento,
                                                       DataInicial, DataFinal, tipoBD),
                               false);
            }
            // The item code read from the C180 row must have the same form as PAI_ITEM in the
            // child rows; it is the only thing that ties them together.
            const QString chave = TLeituraPeriodoSPED::Chave(
                {ds->FieldByName(QStringLiteral("PAI_ITEM"))->AsString()});
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 181"));
            totalC181 += GravarFilhos(c181, chave, nullptr);
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 185"));
            totalC185 += GravarFilhos(c185, chave, nullptr);
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 188"));
            GerarRegistroProcRef(tbrpC188);
        });
    SomarFilhos(QStringLiteral("C181"), totalC181);
    SomarFilhos(QStringLiteral("C185"), totalC185);
}

// Returns whether a line was written, which is what the callers count. A C191 needs model 55,
// layout version 13 or later and at least one of the three FCP amounts different from zero: 0,
// 12.50 and 0 give one line with all three amounts, while three zeros give none.
bool TBlocoSPEDC000::GravarRegistroC191(TLayoutBase& Layout, TClientDataSet* C190,
                                        const QString& Modelo) {
    if (Modelo != QLatin1String("55") || NumeroVersao(Versao) < 13)
        return false;
    const char* const nomes[] = {"VL_FCP_OP", "VL_FCP_ST", "VL_FCP_RET"};
    Currency valores[3];
    bool comFcp = false;
    for (int i = 0; i < 3; ++i) {
        // FindField allows for a C190 layout that lacks one of the columns. A missing or null
        // amount counts as zero and does not by itself bring about a line.
        const TField* f = C190->FindField(QLatin1String(nomes[i]));
        if (f != nullptr && !f->IsNull())
            valores[i] = f->AsCurrency();
        comFcp = comFcp || valores[i] != Currency();
    }
    if (!comFcp)
        return false;
    // The record's own row, its amounts typed as the layout writes them.
    TClientDataSet* ds = Layout.DataSetLayOut();
    // The same layout serves one C190 row after another, so the previous row has to go before the
    // new one is appended.
    ds->EmptyDataSet();
    ds->Append();
    for (int i = 0; i < 3; ++i)
        ds->FieldByName(QLatin1String(nomes[i]))->SetAsCurrency(valores[i]);
    ds->Post();
    GravarLinha(Layout.Exportarlinha(ds));
    return true;
}

// Writes the C190 lines of a single query, in two roles. In a fiscal file GerarRegistroC100 calls
// it for a document without a key, and the lines are added to Total. In EFD Contribuições
// GerarRegistroC010 calls it once per establishment, the count is reported here, and C195 and C198
// follow each line. The document keys come from the members in both roles.
void TBlocoSPEDC000::GerarRegistroC190(qint64& Total, qint64* TotalC191, const QString& Modelo) {
    auto lout = CriarLayout<TLayOutSPEDC190>(TipoProcessamentoSPED);
    const bool fiscal = Fiscal();
    QString sql = SQLRegistroC190(CodContribuinte, CodEstabelecimento, CodParticipante,
                                  cod_fdocto_fiscal, OperacaoDocumento(), DataInicial, DataFinal,
                                  Versao, TipoBD(), TipoProcessamentoSPED, tsnNao);
    // The columns of the batch form, which the writer reads first under this layout.
    if (fiscal)
        sql = QStringLiteral(
                  "select q.*, null::text AS PAI_PART, null::text AS PAI_DOC, null::text AS "
                  "PAI_OPER, null::text AS PAI_SIS, null::text AS PAI_CHV from (") +
              sql + QStringLiteral(") q");
    if (!Carregar(sql, *lout))
        return;
    TClientDataSet* ds = lout->DataSetLayOut();
    std::optional<TCamposReducao> campos;
    std::unique_ptr<TLayOutSPEDC191> loutC191;
    // The reduction fields and the C191 layout are set up only in a fiscal file, the one case in
    // which the loop uses them.
    if (fiscal) {
        campos.emplace(ds);
        loutC191 = CriarLayout<TLayOutSPEDC191>(TipoProcessamentoSPED);
    }
    qint64 linhas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        if (fiscal) {
            CompletarReducaoBase(ds, *campos);
            ConferirCstIcms(ds);
        }
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        // With no counter given the test stops before GravarRegistroC191 is called, so no C191
        // line goes out uncounted.
        if (fiscal && TotalC191 != nullptr && GravarRegistroC191(*loutC191, ds, Modelo))
            ++*TotalC191;
        if (!fiscal) {
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 191"));
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 195"));
            GerarRegistroC195();
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 198"));
            GerarRegistroProcRef(tbrpC198);
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 199"));
        }
    }
    // GerarRegistroC100 reports the fiscal total together with the lines from its readers;
    // reporting it here as well would count these lines twice.
    if (fiscal)
        Total += linhas;
    else
        SomarRegistro9900(QStringLiteral("C190"), linhas);
}

// Writes the C195 lines of the document held in the members, each followed by its C197 lines. It
// runs per document, or per C190 line outside the fiscal files, and each call that finds rows
// reports its own two counts.
void TBlocoSPEDC000::GerarRegistroC195() {
    auto lout = CriarLayout<TLayOutSPEDC195>(TipoProcessamentoSPED);
    if (!Carregar(SQLRegistroC195(CodContribuinte, CodEstabelecimento, CodParticipante,
                                  cod_fdocto_fiscal, OperacaoDocumento(), DataInicial, DataFinal,
                                  Versao, TipoBD(), TipoProcessamentoSPED, tsnNao),
                  *lout, true))
        return;
    TClientDataSet* ds = lout->DataSetLayOut();
    const TField* codObs = ds->FindField(QStringLiteral("COD_OBS"));
    qint64 linhas = 0;
    qint64 totalC197 = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        // GerarRegistroC197 filters by this code, so it is set anew for each C195 row before the
        // call. A layout without COD_OBS gives an empty code.
        CodObs = codObs ? codObs->AsString() : QString();
        AtualizarPontoProcessamento(QStringLiteral("Bloco C - 197"));
        GerarRegistroC197(totalC197);
    }
    SomarRegistro9900(QStringLiteral("C195"), linhas);
    SomarRegistro9900(QStringLiteral("C197"), totalC197);
}

// The document keys alone would not tell one C195 line's rows from another's, so CodObs is part of
// the query. The lines are added to the counter of GerarRegistroC195, which reports them.
void TBlocoSPEDC000::GerarRegistroC197(qint64& Total) {
    auto lout = CriarLayout<TLayOutSPEDC197>(TipoProcessamentoSPED);
    if (Carregar(SQLRegistroC197(CodContribuinte, CodEstabelecimento, CodParticipante,
                                 cod_fdocto_fiscal, CodObs, OperacaoDocumento(), DataInicial,
                                 DataFinal, Versao, TipoBD(), TipoProcessamentoSPED, tsnNao),
                 *lout, true))
        Total += GravarLinhas(*lout);
}

void TBlocoSPEDC000::GerarRegistroC380() {
    AtualizarPontoProcessamento(QStringLiteral("Bloco C - 381"));
    AtualizarPontoProcessamento(QStringLiteral("Bloco C - 385"));
}

// Follows the pattern of GerarRegistroC180, by group instead of item: a C600 line, then its C601,
// C605 and C609 lines. PAI_GRUPO is read from the C600 row and is also the column by which both
// child readers find their rows.
void TBlocoSPEDC000::GerarRegistroC600() {
    auto lout = CriarLayout<TLayOutSPEDC600>(tpsPisCofins);
    // The PIS and COFINS of every group of the period, read at the first group.
    const QStringList colunas = {QStringLiteral("PAI_GRUPO")};
    TLeituraPeriodoSPED c601(CriarLayout<TLayOutSPEDC601>(tpsPisCofins), colunas);
    TLeituraPeriodoSPED c605(CriarLayout<TLayOutSPEDC605>(tpsPisCofins), colunas);
    bool lidos = false;
    qint64 totalC601 = 0;
    qint64 totalC605 = 0;
    GerarLinhas(
        *lout, QStringLiteral("C600"),
        SQLRegistroC600(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD()),
        false, nullptr, [&](TClientDataSet* ds) {
            // The flag is raised by the first group, so the two queries run once for the
            // establishment however many groups follow, and not at all if there is none.
            if (!lidos) {
                lidos = true;
                const TTipoBD tipoBD = TipoBD();
                CarregarFilhos(c601,
                               SQLRegistroC601Lote(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, tipoBD),
                               false);
                CarregarFilhos(c605,
                               SQLRegistroC605Lote(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, tipoBD),
                               false);
            }
            const QString chave = TLeituraPeriodoSPED::Chave(
                {ds->FieldByName(QStringLiteral("PAI_GRUPO"))->AsString()});
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 601"));
            totalC601 += GravarFilhos(c601, chave, nullptr);
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 605"));
            totalC605 += GravarFilhos(c605, chave, nullptr);
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 609"));
            GerarRegistroProcRef(tbrpC609);
        });
    SomarFilhos(QStringLiteral("C601"), totalC601);
    SomarFilhos(QStringLiteral("C605"), totalC605);
}

// Turns the kind into the record code under which GravarProcessosReferenciados writes its lines,
// so one method serves C188, C198, C489, C499, C509 and C609.
void TBlocoSPEDC000::GerarRegistroProcRef(TTipoBlocoRefPis Tipo) {
    GravarProcessosReferenciados(TiposFiscais::TipoBlocoRefPisToString(Tipo), Versao);
}

void TBlocoSPEDC000::GerarRegistroC990() {
    auto lout = CriarLayout<TLayOutSPEDC990>(tpsPisCofins);
    // The order matters: the closing line is written, then C990 is counted, and only then are the
    // block's counts released. Counting it after DescarregarRegistros9900 would leave C990 out of
    // what was released.
    GravarRegistroEncerramento(*lout, QLatin1Char('C'));
    SomarRegistro9900(QStringLiteral("C990"), 1);
    DescarregarRegistros9900();
}

// Chooses between a record's own query and the one for a file without movement. In an ordinary
// file Sql comes back unchanged. In a file without movement it is replaced, unless both Ecf and
// GeraSomenteECF are set: then C400 keeps its query while C180 and C500 lose theirs.
QString TBlocoSPEDC000::ConsultaArvore(const QString& Sql, bool Ecf) const {
    // ECF records keep their query in a file of ECF movement only.
    return !GerarSPEDSemMovimento || (Ecf && GeraSomenteECF) ? Sql : SQLRegistroSemMovimento();
}

// The common loop of the parent records. For each row Antes may change the values before the
// export, the line is written, and Depois writes the children under it; the count is reported
// once, after the last row. Depois must leave the dataset of Layout on the same row, since Next
// goes on from there. If Carregar returns false the result is 0 and nothing is reported.
qint64 TBlocoSPEDC000::GerarLinhas(TLayoutBase& Layout, const QString& Registro, const QString& Sql,
                                   bool Ecf, const std::function<void(TClientDataSet*)>& Antes,
                                   const std::function<void(TClientDataSet*)>& Depois) {
    if (!Carregar(ConsultaArvore(Sql, Ecf), Layout, true))
        return 0;
    TClientDataSet* ds = Layout.DataSetLayOut();
    qint64 linhas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        if (Antes)
            Antes(ds);
        GravarLinha(Layout.Exportarlinha(ds));
        ++linhas;
        if (Depois)
            Depois(ds);
    }
    SomarRegistro9900(Registro, linhas);
    return linhas;
}

// Compares the chosen query with the original. If they are equal the parent kept its query too,
// provided Ecf has the value given to the parent's GerarLinhas. Otherwise nothing is read and the
// reader stays as it was.
void TBlocoSPEDC000::CarregarFilhos(TLeituraPeriodoSPED& Leitura, const QString& Sql, bool Ecf) {
    // Without movement the parents gave no row: there is no child to read.
    if (ConsultaArvore(Sql, Ecf) == Sql)
        LerFilhos(Leitura, Sql);
}

// Keeps a record type without lines out of the counts, so callers can report each kind of child
// they might have written without testing it themselves.
void TBlocoSPEDC000::SomarFilhos(const QString& Registro, qint64 Linhas) {
    if (Linhas > 0)
        SomarRegistro9900(Registro, Linhas);
}

// Three levels start here: the printer (C400), its Z reductions (C405) and the children of each
// reduction, written by the form of C405 that suits the file. c405 holds the reductions of every
// printer and is passed down, so that each call picks those of the printer in NumECF.
void TBlocoSPEDC000::GerarRegistroC400() {
    auto lout = CriarLayout<TLayOutSPEDC400>(tpsPisCofins);
    // The reductions of every printer in one reading, made under the first printer.
    TLeituraPeriodoSPED c405(CriarLayout<TLayOutSPEDC405>(tpsPisCofins),
                             {QStringLiteral("PAI_ECF")});
    bool lidas = false;
    qint64 totalC405 = 0;
    GerarLinhas(*lout, QStringLiteral("C400"),
                SQLRegistroC400(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, Versao,
                                TipoBD()),
                true, nullptr, [&](TClientDataSet* ds) {
                    // Passing through an integer drops leading zeros, so 003 becomes 3. The C405
                    // methods use this text both as the key into c405 and in their own queries, so
                    // it must be set before they are called.
                    NumECF =
                        QString::number(ds->FieldByName(QStringLiteral("ECF_CX"))->AsInteger());
                    if (!lidas) {
                        lidas = true;
                        CarregarFilhos(c405,
                                       SQLRegistroC405Lote(CodContribuinte, CodEstabelecimento,
                                                           DataInicial, DataFinal, TipoBD()),
                                       true);
                    }
                    AtualizarPontoProcessamento(QStringLiteral("Bloco C - 405"));
                    // Both forms return the number of C405 lines alone; they report the records
                    // under them on their own, printer by printer.
                    totalC405 += Fiscal() ? GerarRegistroC405Fiscal(c405)
                                          : GerarRegistroC405Contribuicoes(c405);
                });
    SomarFilhos(QStringLiteral("C405"), totalC405);
    // The referenced processes come once per establishment, after the last printer, and only in
    // EFD Contribuições.
    if (TipoProcessamentoSPED == tpsPisCofins) {
        AtualizarPontoProcessamento(QStringLiteral("Bloco C - 489"));
        GerarRegistroProcRef(tbrpC489);
    }
}

namespace {

// The day of a Z reduction or SAT day (DT_DOC, ddmmyyyy).
QDate DiaMovimento(TClientDataSet* ds) {
    // A day that lost its leading zero is padded back: 5032024 becomes 05032024, which reads as 5
    // March 2024. Unpadded, the text would not fit the eight-digit format.
    return QDate::fromString(
        ds->FieldByName(QStringLiteral("DT_DOC"))->AsString().rightJustified(8, QLatin1Char('0')),
        QStringLiteral("ddMMyyyy"));
}

// Tells whether a reduction has gross sales above zero. Without them its C405 line is still
// written, but gets no children.
bool ComVendas(TClientDataSet* ds) {
    return ds->FieldByName(QStringLiteral("VL_BRT"))->AsFloat() > 0.0;
}

// A day as the batch readings key their rows (PAI_DIA).
QString ChaveDia(const QDate& Dia) {
    return Dia.toString(QStringLiteral("yyyyMMdd"));
}

// One list for the readers keyed by day alone, built at the first call and returned by reference;
// it lives until the program ends.
const QStringList& ColunasDia() {
    static const QStringList colunas = {QStringLiteral("PAI_DIA")};
    return colunas;
}

}  // namespace

// Writes the C405 lines of the printer in NumECF, each with its C481 and C485 lines. The two
// readers live for this call and hold this printer's days only, which is why the day alone is
// enough as their key. Returns the number of C405 lines and reports the child counts itself.
qint64 TBlocoSPEDC000::GerarRegistroC405Contribuicoes(TLeituraPeriodoSPED& C405) {
    // The PIS and COFINS of the printer's days, read at the first reduction with sales.
    TLeituraPeriodoSPED c481(CriarLayout<TLayOutSPEDC481>(tpsPisCofins), ColunasDia());
    TLeituraPeriodoSPED c485(CriarLayout<TLayOutSPEDC485>(tpsPisCofins), ColunasDia());
    const QString ecf = NumECF;
    bool lidos = false;
    qint64 totalC481 = 0;
    qint64 totalC485 = 0;
    const qint64 linhas = GravarFilhos(C405, ecf, nullptr, [&](TClientDataSet* ds) {
        // Set before the sales test, so after the loop the member holds the day of the last
        // reduction, whether it had sales or not.
        DtaMovtoECF = DiaMovimento(ds);
        if (!ComVendas(ds))
            return;
        if (!lidos) {
            // Waiting for a reduction with sales means that a printer that sold nothing in the
            // period costs no PIS or COFINS query.
            lidos = true;
            const TTipoBD tipoBD = TipoBD();
            CarregarFilhos(c481,
                           SQLRegistroC481Lote(CodContribuinte, CodEstabelecimento, ecf,
                                               DataInicial, DataFinal, tipoBD),
                           true);
            CarregarFilhos(c485,
                           SQLRegistroC485Lote(CodContribuinte, CodEstabelecimento, ecf,
                                               DataInicial, DataFinal, tipoBD),
                           true);
        }
        const QString dia = ChaveDia(DtaMovtoECF);
        totalC481 += GravarFilhos(c481, dia, nullptr);
        totalC485 += GravarFilhos(c485, dia, nullptr);
    });
    SomarFilhos(QStringLiteral("C481"), totalC481);
    SomarFilhos(QStringLiteral("C485"), totalC485);
    return linhas;
}

// Writes the reductions of one printer and, under each with sales, the records the profile calls
// for: C410, C420 and C490 in every profile, C425 under each C420 for profile "B", and C460 with
// its C470 items for profiles beginning with "A". The order of the calls is the order of the lines
// in the file. Returns the count of C405; the other six are reported here.
qint64 TBlocoSPEDC000::GerarRegistroC405Fiscal(TLeituraPeriodoSPED& C405) {
    const TTipoProcessamentoSPED tipo = TipoProcessamentoSPED;
    // The totalizers' items: profile "B" exactly; the coupons: profiles "A...".
    const bool itensTotalizador = Perfil == QLatin1String("B");
    const bool cupons = Perfil.startsWith(QLatin1Char('A'));
    // The children of the printer's days, read at the first reduction with sales; the coupons'
    // items a day at a time.
    TLeituraPeriodoSPED c410(CriarLayout<TLayOutSPEDC410>(tipo), ColunasDia());
    TLeituraPeriodoSPED c420(CriarLayout<TLayOutSPEDC420>(tipo), ColunasDia());
    TLeituraPeriodoSPED c425(CriarLayout<TLayOutSPEDC425>(tipo),
                             {QStringLiteral("PAI_DIA"), QStringLiteral("PAI_TOT")});
    TLeituraPeriodoSPED c460(CriarLayout<TLayOutSPEDC460>(tipo), ColunasDia());
    TLeituraPeriodoSPED c470(CriarLayout<TLayOutSPEDC470>(tipo),
                             {QStringLiteral("PAI_DIA"), QStringLiteral("PAI_CUPOM")});
    TLeituraPeriodoSPED c490(CriarLayout<TLayOutSPEDC490>(tipo), ColunasDia());
    const QString ecf = NumECF;
    const QString tipoTotalizador = QStringLiteral("O");
    bool lidos = false;
    // The fiscal classification of an ERP installation, when present, feeds the items.
    bool integracao = false;
    const auto ler = [&] {
        // After the first call this returns at once, so the loop can call it for each reduction
        // with sales and the queries still run once per printer.
        if (lidos)
            return;
        lidos = true;
        const TTipoBD tipoBD = TipoBD();
        CarregarFilhos(c410,
                       SQLRegistroC410Lote(CodContribuinte, CodEstabelecimento, ecf, DataInicial,
                                           DataFinal, tipoBD),
                       true);
        CarregarFilhos(c420,
                       SQLRegistroC420Lote(CodContribuinte, CodEstabelecimento, ecf, DataInicial,
                                           DataFinal, tipoBD),
                       true);
        if (itensTotalizador)
            CarregarFilhos(c425,
                           SQLRegistroC425Lote(CodContribuinte, CodEstabelecimento, ecf,
                                               tipoTotalizador, DataInicial, DataFinal, tipoBD),
                           true);
        if (cupons) {
            CarregarFilhos(c460,
                           SQLRegistroC460Lote(CodContribuinte, CodEstabelecimento, ecf,
                                               DataInicial, DataFinal, tipoBD),
                           true);
            // Asked once per printer, and only when coupons are written, as the C470 query is the
            // sole user of the answer.
            integracao = FConexaoServidor->TabelaExiste(QStringLiteral("CLASSIFICACAO_FISCAL"));
        }
        CarregarFilhos(c490,
                       SQLRegistroC490Lote(CodContribuinte, CodEstabelecimento, ecf, DataInicial,
                                           DataFinal, tipoBD, tipo),
                       true);
    };
    // A totalizer without a number has no description.
    const auto semDescricao = [this, &tipoTotalizador](TClientDataSet* ds) {
        TipoTotaliz = tipoTotalizador;
        if (ds->FieldByName(QStringLiteral("NR_TOT"))->AsString().isEmpty() &&
            !ds->FieldByName(QStringLiteral("DESCR_NR_TOT"))->AsString().isEmpty()) {
            // The hook runs before the C420 line is exported, so the cleared text is what the line
            // shows. A row whose description is already empty is not edited.
            ds->Edit();
            ds->FieldByName(QStringLiteral("DESCR_NR_TOT"))->SetAsString(QString());
            ds->Post();
        }
    };
    qint64 totalC410 = 0;
    qint64 totalC420 = 0;
    qint64 totalC425 = 0;
    qint64 totalC460 = 0;
    qint64 totalC470 = 0;
    qint64 totalC490 = 0;
    const qint64 linhas = GravarFilhos(C405, ecf, nullptr, [&](TClientDataSet* ds) {
        DtaMovtoECF = DiaMovimento(ds);
        // A reduction without sales has no children.
        if (!ComVendas(ds))
            return;
        // Comes after the sales test, so a printer whose reductions are all without sales reads no
        // children.
        ler();
        const QString dia = ChaveDia(DtaMovtoECF);
        AtualizarPontoProcessamento(QStringLiteral("Bloco C - 410"));
        totalC410 += GravarFilhos(c410, dia, nullptr);
        AtualizarPontoProcessamento(QStringLiteral("Bloco C - 420"));
        totalC420 += GravarFilhos(c420, dia, semDescricao, [&](TClientDataSet* tot) {
            if (!itensTotalizador)
                return;
            // The key joins day and totalizer in the order of the c425 columns. The day is needed
            // because the reader holds the whole period, in which the same totalizer can return on
            // other days.
            CodTotaliz = tot->FieldByName(QStringLiteral("COD_TOT_PAR"))->AsString();
            totalC425 += GravarFilhos(c425, TLeituraPeriodoSPED::Chave({dia, CodTotaliz}), nullptr);
        });
        if (cupons) {
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 460"));
            // The coupon items are queried for this day alone, in place of those of an earlier
            // day. When the day has no coupons the query is skipped; c470 may then still hold
            // older rows, but the callback that reads them does not run either.
            if (c460.Posicionar(dia) > 0)
                CarregarFilhos(c470,
                               SQLRegistroC470Lote(CodContribuinte, CodEstabelecimento, ecf,
                                                   DtaMovtoECF, TipoBD(), tipo, integracao),
                               true);
            totalC460 += GravarFilhos(c460, dia, nullptr, [&](TClientDataSet* cupom) {
                NumCupom = cupom->FieldByName(QStringLiteral("NUM_DOC"))->AsString();
                totalC470 +=
                    GravarFilhos(c470, TLeituraPeriodoSPED::Chave({dia, NumCupom}), nullptr);
            });
        }
        AtualizarPontoProcessamento(QStringLiteral("Bloco C - 490"));
        totalC490 += GravarFilhos(c490, dia, nullptr);
    });
    // This method runs once per printer, so these counts reach the block in portions, one for each
    // printer with lines of that kind.
    SomarFilhos(QStringLiteral("C410"), totalC410);
    SomarFilhos(QStringLiteral("C420"), totalC420);
    SomarFilhos(QStringLiteral("C425"), totalC425);
    SomarFilhos(QStringLiteral("C460"), totalC460);
    SomarFilhos(QStringLiteral("C470"), totalC470);
    SomarFilhos(QStringLiteral("C490"), totalC490);
    return linhas;
}

// Writes the bills and their children in one loop for both kinds of file: a fiscal one gets the
// C590 totals, EFD Contribuições gets C501, C505 and the referenced processes of C509. The readers
// of the other kind are built but stay empty, so their counts remain zero and SomarFilhos drops
// them.
void TBlocoSPEDC000::GerarRegistroC500() {
    const bool fiscal = Fiscal();
    const TTipoProcessamentoSPED tipo = fiscal ? TipoProcessamentoSPED : tpsPisCofins;
    auto lout = CriarLayout<TLayOutSPEDC500>(tipo);
    // The bills' children, read at the first bill: ICMS/IPI the analytical totals (C590) of the
    // bills of others and of the own bills; Contribuições the PIS (C501) and COFINS (C505).
    // A bill's children are found by its whole key, its kind (energy, water, gas) included.
    const QStringList colunas = TChavesLoteSPED::ColunasDocumento(true);
    TLeituraPeriodoSPED c590(CriarLayout<TLayOutSPEDC590>(TipoProcessamentoSPED), colunas);
    TLeituraPeriodoSPED c590Propria(CriarLayout<TLayOutSPEDC590>(TipoProcessamentoSPED), colunas);
    TLeituraPeriodoSPED c501(CriarLayout<TLayOutSPEDC501>(tpsPisCofins), colunas);
    TLeituraPeriodoSPED c505(CriarLayout<TLayOutSPEDC505>(tpsPisCofins), colunas);
    // FLG_DOC takes the place that IND_OPER has in the key of an invoice, which is how the kind of
    // bill becomes part of the key.
    const TChavesLoteSPED chaves = TChavesLoteSPED::Documento(QStringLiteral("FLG_DOC"));
    bool lidos = false;
    qint64 totalC501 = 0;
    qint64 totalC505 = 0;
    qint64 totalC590 = 0;
    // The bill's keys serve its children only: the records after the bills find the keys they
    // had (a bill's kind is no operation indicator).
    const QString participante = CodParticipante;
    const QString docto = cod_fdocto_fiscal;
    const QString flg = flg_docto_fiscal;
    GerarLinhas(
        *lout, QStringLiteral("C500"),
        SQLRegistroC500(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, Versao,
                        TipoBD(), TipoProcessamentoSPED),
        false, nullptr, [&](TClientDataSet* ds) {
            CodParticipante = ds->FieldByName(QStringLiteral("COD_PART"))->AsString();
            cod_fdocto_fiscal = ds->FieldByName(QStringLiteral("COD_DOC"))->AsString();
            // Text that is not a number gives 0 here, so the flag holds a number whatever the row
            // carries.
            flg_docto_fiscal =
                QString::number(ds->FieldByName(QStringLiteral("IND_OPER"))->AsString().toInt());
            if (!lidos) {
                lidos = true;
                const TTipoBD tipoBD = TipoBD();
                // Only the children that this kind of file writes are queried. A fiscal file needs
                // two readings because the C590 query takes one kind of issuer at a time.
                if (fiscal) {
                    CarregarFilhos(
                        c590,
                        SQLRegistroC590Lote(CodContribuinte, CodEstabelecimento, DataInicial,
                                            DataFinal, tieEmissaoTerceiros, tipoBD),
                        false);
                    CarregarFilhos(
                        c590Propria,
                        SQLRegistroC590Lote(CodContribuinte, CodEstabelecimento, DataInicial,
                                            DataFinal, tieEmissaoPropria, tipoBD),
                        false);
                } else {
                    CarregarFilhos(c501,
                                   SQLRegistroC501Lote(CodContribuinte, CodEstabelecimento,
                                                       DataInicial, DataFinal, tipoBD),
                                   false);
                    CarregarFilhos(c505,
                                   SQLRegistroC505Lote(CodContribuinte, CodEstabelecimento,
                                                       DataInicial, DataFinal, tipoBD),
                                   false);
                }
            }
            const QString chave = chaves.ChaveDaLinha(*ds);
            if (fiscal) {
                // Own bills and those of others were read into two readers, so the issuer on the
                // C500 row decides where to look; the other reader would not hold this bill's
                // totals.
                const bool propria = ds->FieldByName(QStringLiteral("IND_EMIT"))->AsString() ==
                                     TiposFiscais::TipoIndicadorEmitenteToString(tieEmissaoPropria);
                totalC590 += GravarFilhos(propria ? c590Propria : c590, chave, nullptr);
                // A bill of a fiscal file ends here; the PIS, COFINS and process records below
                // belong to EFD Contribuições.
                return;
            }
            totalC501 += GravarFilhos(c501, chave, nullptr);
            totalC505 += GravarFilhos(c505, chave, nullptr);
            GerarRegistroProcRef(tbrpC509);
        });
    SomarFilhos(QStringLiteral("C501"), totalC501);
    SomarFilhos(QStringLiteral("C505"), totalC505);
    SomarFilhos(QStringLiteral("C590"), totalC590);
    // Put back only after the last bill, since the callback overwrites the three members for each
    // one.
    CodParticipante = participante;
    cod_fdocto_fiscal = docto;
    flg_docto_fiscal = flg;
}

// Writes a C800 line per coupon, each with its C850 totals. The true given to both GerarLinhas and
// CarregarFilhos marks them as ECF records, so a file of ECF movement only keeps both queries.
void TBlocoSPEDC000::GerarRegistroC800() {
    auto lout = CriarLayout<TLayOutSPEDC800>(TipoProcessamentoSPED);
    // The analytical totals of every coupon, read at the first one.
    TLeituraPeriodoSPED c850(
        CriarLayout<TLayOutSPEDC850>(TipoProcessamentoSPED),
        {QStringLiteral("PAI_ECF"), QStringLiteral("PAI_DIA"), QStringLiteral("PAI_CUPOM")});
    bool lidos = false;
    qint64 totalC850 = 0;
    GerarLinhas(
        *lout, QStringLiteral("C800"),
        SQLRegistroC800(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, TipoBD()),
        true, nullptr, [&](TClientDataSet* ds) {
            if (!lidos) {
                lidos = true;
                CarregarFilhos(c850,
                               SQLRegistroC850Lote(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, TipoBD()),
                               true);
            }
            // The key follows the order of the c850 columns: equipment, day and coupon.
            // DiaMovimento and ChaveDia turn the day from the ddmmyyyy of the C800 row into the
            // yyyymmdd of the child rows; without that step no total would be found.
            totalC850 +=
                GravarFilhos(c850,
                             TLeituraPeriodoSPED::Chave(
                                 {ds->FieldByName(QStringLiteral("NUM_ECF"))->AsString(),
                                  ChaveDia(DiaMovimento(ds)),
                                  ds->FieldByName(QStringLiteral("COD_CUPOM"))->AsString()}),
                             nullptr);
        });
    SomarFilhos(QStringLiteral("C850"), totalC850);
}

// The fiscal counterpart of GerarRegistroC860. It starts from the same query of SAT units and
// days, but puts C890 totals under each line and leaves NrSat and DtaMovtoECF as they were.
void TBlocoSPEDC000::GerarRegistroC860Fiscal() {
    auto lout = CriarLayout<TLayOutSPEDC860>(TipoProcessamentoSPED);
    // The analytical totals of every SAT day, read at the first one.
    TLeituraPeriodoSPED c890(CriarLayout<TLayOutSPEDC890>(TipoProcessamentoSPED),
                             {QStringLiteral("PAI_SAT"), QStringLiteral("PAI_DIA")});
    bool lidos = false;
    qint64 totalC890 = 0;
    GerarLinhas(
        *lout, QStringLiteral("C860"),
        SQLRegistroC860Cupons(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                              TipoBD()),
        true, nullptr, [&](TClientDataSet* ds) {
            if (!lidos) {
                lidos = true;
                CarregarFilhos(c890,
                               SQLRegistroC890Lote(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, TipoBD()),
                               true);
            }
            // Example: unit 123 on 5 March 2024 is looked up as 123 and 20240305, matching PAI_SAT
            // and PAI_DIA. The unit alone would not tell its days apart.
            totalC890 += GravarFilhos(
                c890,
                TLeituraPeriodoSPED::Chave({ds->FieldByName(QStringLiteral("NR_SAT"))->AsString(),
                                            ChaveDia(DiaMovimento(ds))}),
                nullptr);
        });
    SomarFilhos(QStringLiteral("C890"), totalC890);
}

// Writes the period's coupons by document model: each C490 line is followed by its C491 and C495
// lines. The step for C499 runs once, after the last model, even when there was no C490 line.
void TBlocoSPEDC000::GerarRegistroC490Contribuicoes() {
    auto lout = CriarLayout<TLayOutSPEDC490>(tpsPisCofins);
    const QStringList colunas = {QStringLiteral("PAI_MOD")};
    TLeituraPeriodoSPED c491(CriarLayout<TLayOutSPEDC491>(tpsPisCofins), colunas);
    TLeituraPeriodoSPED c495(CriarLayout<TLayOutSPEDC495>(tpsPisCofins), colunas);
    bool lidos = false;
    qint64 totalC491 = 0;
    qint64 totalC495 = 0;
    // An empty printer and a null date are passed because the record covers the whole period and
    // not one printer's day.
    GerarLinhas(*lout, QStringLiteral("C490"),
                SQLRegistroC490(CodContribuinte, CodEstabelecimento, QString(), DataInicial,
                                DataFinal, QDate(), Versao, TipoBD(), tpsPisCofins, tsnSim),
                true, nullptr, [&](TClientDataSet* ds) {
                    if (!lidos) {
                        lidos = true;
                        const TTipoBD tipoBD = TipoBD();
                        CarregarFilhos(c491,
                                       SQLRegistroC491Lote(CodContribuinte, CodEstabelecimento,
                                                           DataInicial, DataFinal, tipoBD),
                                       true);
                        CarregarFilhos(c495,
                                       SQLRegistroC495Lote(CodContribuinte, CodEstabelecimento,
                                                           DataInicial, DataFinal, tipoBD),
                                       true);
                    }
                    // COD_MOD of the C490 row is matched with PAI_MOD of the child rows, so both
                    // have to carry the model in the same form.
                    const QString chave = TLeituraPeriodoSPED::Chave(
                        {ds->FieldByName(QStringLiteral("COD_MOD"))->AsString()});
                    AtualizarPontoProcessamento(QStringLiteral("Bloco C - 491"));
                    totalC491 += GravarFilhos(c491, chave, nullptr);
                    AtualizarPontoProcessamento(QStringLiteral("Bloco C - 495"));
                    totalC495 += GravarFilhos(c495, chave, nullptr);
                });
    SomarFilhos(QStringLiteral("C491"), totalC491);
    SomarFilhos(QStringLiteral("C495"), totalC495);
    AtualizarPontoProcessamento(QStringLiteral("Bloco C - 499"));
    GerarRegistroProcRef(tbrpC499);
}

// Each line stands for a SAT unit on one day and is followed by its C870 and C880 lines. Unit and
// day are also left in NrSat and DtaMovtoECF, from which the key of the children is built.
void TBlocoSPEDC000::GerarRegistroC860() {
    auto lout = CriarLayout<TLayOutSPEDC860>(tpsPisCofins);
    // The SAT days are those of the CF-e themselves, as the items of C870 and C880 are: a coupon
    // imported from its XML counts whether or not a summary map of its day was kept. The items
    // of every SAT day are read at the first one.
    const QStringList colunas = {QStringLiteral("PAI_SAT"), QStringLiteral("PAI_DIA")};
    TLeituraPeriodoSPED c870(CriarLayout<TLayOutSPEDC870>(TipoProcessamentoSPED), colunas);
    TLeituraPeriodoSPED c880(CriarLayout<TLayOutSPEDC880>(TipoProcessamentoSPED), colunas);
    bool lidos = false;
    qint64 totalC870 = 0;
    qint64 totalC880 = 0;
    GerarLinhas(
        *lout, QStringLiteral("C860"),
        SQLRegistroC860Cupons(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                              TipoBD()),
        true, nullptr, [&](TClientDataSet* ds) {
            DtaMovtoECF = DiaMovimento(ds);
            NrSat = ds->FieldByName(QStringLiteral("NR_SAT"))->AsString();
            // One reading covers every unit and day of the establishment: 2 units over 30 days
            // give 60 lines and still need 2 child queries, where a query per line and record
            // would make 120.
            if (!lidos) {
                lidos = true;
                const TTipoBD tipoBD = TipoBD();
                CarregarFilhos(c870,
                               SQLRegistroC870Lote(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, tipoBD),
                               true);
                CarregarFilhos(c880,
                               SQLRegistroC880Lote(CodContribuinte, CodEstabelecimento, DataInicial,
                                                   DataFinal, tipoBD),
                               true);
            }
            // Unit first, then day, as in the columns given to both readers; the two members must
            // already hold the values of this row.
            const QString chave = TLeituraPeriodoSPED::Chave({NrSat, ChaveDia(DtaMovtoECF)});
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 870"));
            totalC870 += GravarFilhos(c870, chave, nullptr);
            AtualizarPontoProcessamento(QStringLiteral("Bloco C - 880"));
            totalC880 += GravarFilhos(c880, chave, nullptr);
        });
    SomarFilhos(QStringLiteral("C870"), totalC870);
    SomarFilhos(QStringLiteral("C880"), totalC880);
}

// Writes the C395 documents, each with its C396 items, and hands the document members back as it
// found them, so that records written afterwards see the keys that were there before.
void TBlocoSPEDC000::GerarRegistroC395() {
    auto lout = CriarLayout<TLayOutSPEDC395>(tpsPisCofins);
    // The items of every document, read at the first one.
    TLeituraPeriodoSPED c396(CriarLayout<TLayOutSPEDC396>(tpsPisCofins),
                             TChavesLoteSPED::ColunasDocumento());
    // Built without an operation column, like the columns given to c396; the key of a row and the
    // columns of its reader have to be formed the same way.
    const TChavesLoteSPED chaves = TChavesLoteSPED::Documento();
    bool lidos = false;
    qint64 totalC396 = 0;
    // The document's keys serve its items only.
    const QString participante = CodParticipante;
    const QString docto = cod_fdocto_fiscal;
    const QString flg = flg_docto_fiscal;
    GerarLinhas(*lout, QStringLiteral("C395"),
                SQLRegistroC395(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal, Versao,
                                TipoBD(), tpsPisCofins),
                false, nullptr, [&](TClientDataSet* ds) {
                    CodParticipante = ds->FieldByName(QStringLiteral("COD_PART"))->AsString();
                    cod_fdocto_fiscal = ds->FieldByName(QStringLiteral("COD_DOC"))->AsString();
                    // Fixed instead of read from the row, and in force only until the members are
                    // restored at the end of the method.
                    flg_docto_fiscal = QStringLiteral("1");
                    if (!lidos) {
                        lidos = true;
                        CarregarFilhos(c396,
                                       SQLRegistroC396Lote(CodContribuinte, CodEstabelecimento,
                                                           DataInicial, DataFinal, TipoBD()),
                                       false);
                    }
                    // The key is built from the row under the cursor, so no batch has to be
                    // collected first as in GerarRegistroC100.
                    totalC396 += GravarFilhos(c396, chaves.ChaveDaLinha(*ds), nullptr);
                });
    SomarFilhos(QStringLiteral("C396"), totalC396);
    CodParticipante = participante;
    cod_fdocto_fiscal = docto;
    flg_docto_fiscal = flg;
}
