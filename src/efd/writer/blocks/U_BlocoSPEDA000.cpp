#include "U_BlocoSPEDA000.h"

#include "U_ChavesLoteSPED.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_LayOutSPEDBlocoA.h"
#include "U_LeituraPeriodoSPED.h"

TBlocoSPEDA000::TBlocoSPEDA000(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSPEDEscrita(ConexaoServidor, parent) {}

void TBlocoSPEDA000::Processar() {
    TBlocoSPED::Processar();
    AtualizarPontoProcessamento(QStringLiteral("Bloco A - 010"));
    GerarRegistroA010();
    AtualizarPontoProcessamento(QStringLiteral("Bloco A - 990"));
    GerarRegistroA990();
}

void TBlocoSPEDA000::GerarRegistroA001(const QString& IndMov) {
    // Held until the body shows: the indicator written is the body's.
    auto lout = CriarLayout<TLayOutSPEDA001>(tpsPisCofins);
    TClientDataSet* ds = lout->DataSetLayOut();
    ds->Append();
    ds->FieldByName(QStringLiteral("IND_MOV"))->SetAsString(IndMov);
    ds->Post();
    AbrirBloco(lout->Exportarlinha(ds));
    SomarRegistro9900(QStringLiteral("A001"), 1);
}

void TBlocoSPEDA000::GerarRegistroA010() {
    TClientDataSet dados;
    auto lout = CriarLayout<TLayOutSPEDA010>(tpsPisCofins);
    AbrirRegistro(ConsultaRegistro(SQLRegistroA010(CodContribuinte, DataInicial, DataFinal, Versao,
                                                   TipoBD(), tpsPisCofins)),
                  *lout, dados);
    if (cdsEstabelecimento != nullptr)
        cdsEstabelecimento->CopiarDados(dados);
    if (dados.IsEmpty()) {
        GerarRegistroA001(QStringLiteral("1"));
        return;
    }
    GerarRegistroA001(QStringLiteral("0"));
    lout->ImportarDataSet(&dados, false);
    TClientDataSet* ds = lout->DataSetLayOut();
    qint64 linhas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        CodEstabelecimento = ds->FieldByName(QStringLiteral("CNPJ"))->AsString();
        AtualizarPontoProcessamento(QStringLiteral("Bloco A - 100"));
        GerarRegistroA100();
    }
    SomarRegistro9900(QStringLiteral("A010"), linhas);
}

namespace {

// The service documents read at a time; their items are read once per batch.
constexpr int kLoteA = 500;

}  // namespace

void TBlocoSPEDA000::GerarRegistroA100() {
    // A cumulative taxpayer under the detailed competence regime lists only what it rendered.
    const bool flgRCD = IndIncidenciaTributaria == titCumulativo &&
                        IndRegimeCumulativo == titRegimeCompetenciaDetalhado;
    auto lout = CriarLayout<TLayOutSPEDA100>(tpsPisCofins);
    // The items, read for each batch of documents under the document's whole key, its
    // operation type read as a number. Formatted from the layout's own rows: its hook empties
    // a credit-base nature of "00".
    TLeituraPeriodoSPED a170(CriarLayout<TLayOutSPEDA170>(tpsPisCofins),
                             TChavesLoteSPED::ColunasDocumento(true));
    TChavesLoteSPED chaves = TChavesLoteSPED::Documento(QStringLiteral("IND_OPER"));
    qint64 totalA170 = 0;
    const auto gravarLote = [&](TClientDataSet& Lote) {
        chaves.Coletar(Lote);
        LerFilhos(a170, SQLRegistroA170Lote(CodContribuinte, CodEstabelecimento, chaves.Valores(0),
                                            chaves.Valores(1), DataInicial, DataFinal, TipoBD()));
        int linha = 0;
        for (Lote.First(); !Lote.Eof(); Lote.Next(), ++linha) {
            GravarLinha(lout->Exportarlinha(&Lote));
            CodParticipante = Lote.FieldByName(QStringLiteral("COD_PART"))->AsString();
            cod_fdocto_fiscal = Lote.FieldByName(QStringLiteral("COD_DOC"))->AsString();
            flg_docto_fiscal =
                QString::number(Lote.FieldByName(QStringLiteral("IND_OPER"))->AsInteger());
            AtualizarPontoProcessamento(QStringLiteral("Bloco A - 110"));
            AtualizarPontoProcessamento(QStringLiteral("Bloco A - 111"));
            GerarRegistroA111();
            AtualizarPontoProcessamento(QStringLiteral("Bloco A - 120"));
            AtualizarPontoProcessamento(QStringLiteral("Bloco A - 170"));
            totalA170 += GravarFilhos(a170, chaves.Chave(linha));
        }
    };
    const qint64 linhas =
        PercorrerLotes(SQLRegistroA100(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                       Versao, TipoBD(), tpsPisCofins, flgRCD),
                       *lout, gravarLote, false, kLoteA);
    if (linhas == 0)
        return;
    SomarRegistro9900(QStringLiteral("A100"), linhas);
    SomarRegistro9900(QStringLiteral("A170"), totalA170);
}

void TBlocoSPEDA000::GerarRegistroA111() {
    // The referenced processes of the documents: the query yields none in this system and names
    // no document, so its lines are read once and written under their own record code.
    GravarProcessosReferenciados(QStringLiteral("A111"), Versao);
}

void TBlocoSPEDA000::GerarRegistroA990() {
    auto lout = CriarLayout<TLayOutSPEDA990>(tpsPisCofins);
    GravarRegistroEncerramento(*lout, QLatin1Char('A'));
    SomarRegistro9900(QStringLiteral("A990"), 1);
    DescarregarRegistros9900();
}
