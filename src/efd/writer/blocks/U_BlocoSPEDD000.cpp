#include "U_BlocoSPEDD000.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_LayOutSPEDBlocoA.h"
#include "U_LayOutSPEDBlocoD.h"

TBlocoSPEDD000::TBlocoSPEDD000(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSPEDEscrita(ConexaoServidor, parent) {}

void TBlocoSPEDD000::GuardarDocumento(TLayoutBase& Layout, const QString& CampoFlag,
                                      bool FlagNumerica) {
    TClientDataSet* ds = Layout.DataSetLayOut();
    CodParticipante = ds->FieldByName(QStringLiteral("COD_PART"))->AsString();
    cod_fdocto_fiscal = ds->FieldByName(QStringLiteral("COD_DOC"))->AsString();
    const TField* flag = ds->FieldByName(CampoFlag);
    flg_docto_fiscal =
        FlagNumerica && !flag->IsNull() ? QString::number(flag->AsInteger()) : flag->AsString();
}

void TBlocoSPEDD000::Processar() {
    TBlocoSPED::Processar();
    switch (TipoProcessamentoSPED) {
        case tpsPisCofins:
            GerarBlocoDContribuicoes();
            break;
        case tpsIcmsIpi:
        case tpsContimatic:
            GerarBlocoDFiscal();
            break;
        default:
            break;
    }
}

void TBlocoSPEDD000::GerarBlocoDContribuicoes() {
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 010"));
    GerarRegistroD010();
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 990"));
    GerarRegistroD990();
}

void TBlocoSPEDD000::GerarBlocoDFiscal() {
    // Held until the body shows: documents of other establishments of the taxpayer do not
    // make this file's block D one with movement.
    GerarRegistroD001(QStringLiteral("0"));
    GerarDocumentos();
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 990"));
    GerarRegistroD990();
}

void TBlocoSPEDD000::GerarRegistroD001(const QString& IndMov) {
    auto lout = CriarLayout<TLayOutSPEDD001>(tpsPisCofins);
    TClientDataSet* ds = lout->DataSetLayOut();
    ds->Append();
    ds->FieldByName(QStringLiteral("IND_MOV"))->SetAsString(IndMov);
    ds->Post();
    AbrirBloco(lout->Exportarlinha(ds));
    SomarRegistro9900(QStringLiteral("D001"), 1);
}

void TBlocoSPEDD000::GerarRegistroD010() {
    TClientDataSet dados;
    auto lout = CriarLayout<TLayOutSPEDD010>(tpsPisCofins);
    AbrirRegistro(ConsultaRegistro(SQLRegistroD010(CodContribuinte, DataInicial, DataFinal, Versao,
                                                   TipoBD(), tpsPisCofins)),
                  *lout, dados);
    if (cdsEstabelecimento != nullptr)
        cdsEstabelecimento->CopiarDados(dados);
    if (dados.IsEmpty()) {
        GerarRegistroD001(QStringLiteral("1"));
        return;
    }
    GerarRegistroD001(QStringLiteral("0"));
    lout->ImportarDataSet(&dados, false);
    TClientDataSet* ds = lout->DataSetLayOut();
    qint64 linhas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        CodEstabelecimento = ds->FieldByName(QStringLiteral("CNPJ"))->AsString();
        GerarDocumentos();
    }
    SomarRegistro9900(QStringLiteral("D010"), linhas);
}

void TBlocoSPEDD000::GerarDocumentos() {
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 100"));
    GerarRegistroD100();
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 200"));
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 201"));
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 205"));
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 209"));
    GerarRegistroProcRef(tbrpD209);
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 300"));
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 309"));
    GerarRegistroProcRef(tbrpD309);
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 350"));
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 359"));
    GerarRegistroProcRef(tbrpD359);
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 500"));
    GerarRegistroD500();
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 600"));
    GerarRegistroD600();
}

void TBlocoSPEDD000::GerarRegistroD100() {
    auto lout = CriarLayout<TLayOutSPEDD100>(tpsPisCofins);
    const bool contribuicoes = TipoProcessamentoSPED == tpsPisCofins;
    qint64 totalD101 = 0;
    qint64 totalD105 = 0;
    qint64 totalD190 = 0;
    const qint64 linhas =
        Percorrer(SQLRegistroD100(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                  Versao, TipoBD(), tpsPisCofins),
                  *lout, [&](TClientDataSet& ds) {
                      GravarLinha(lout->Exportarlinha(&ds));
                      GuardarDocumento(*lout, QStringLiteral("FLG_OPER"), true);
                      if (contribuicoes) {
                          GerarRegistroD101(totalD101);
                          GerarRegistroD105(totalD105);
                          GerarRegistroProcRef(tbrpD111);
                      } else {
                          GerarRegistroD190(totalD190);
                          if (flg_docto_fiscal == QLatin1String("6"))
                              GerarRegistroD195();
                      }
                  });
    if (linhas == 0)
        return;
    SomarRegistro9900(QStringLiteral("D100"), linhas);
    if (contribuicoes) {
        SomarRegistro9900(QStringLiteral("D101"), totalD101);
        SomarRegistro9900(QStringLiteral("D105"), totalD105);
    } else {
        SomarRegistro9900(QStringLiteral("D190"), totalD190);
    }
}

void TBlocoSPEDD000::GerarRegistroD101(qint64& Total) {
    auto lout = CriarLayout<TLayOutSPEDD101>(tpsPisCofins);
    if (Carregar(SQLRegistroD101(CodContribuinte, CodEstabelecimento, CodParticipante,
                                 cod_fdocto_fiscal, flg_docto_fiscal, DataInicial, DataFinal,
                                 Versao, TipoBD(), tpsPisCofins),
                 *lout))
        Total += GravarLinhas(*lout);
}

void TBlocoSPEDD000::GerarRegistroD105(qint64& Total) {
    auto lout = CriarLayout<TLayOutSPEDD105>(tpsPisCofins);
    if (Carregar(SQLRegistroD105(CodContribuinte, CodEstabelecimento, CodParticipante,
                                 cod_fdocto_fiscal, flg_docto_fiscal, DataInicial, DataFinal,
                                 Versao, TipoBD(), tpsPisCofins),
                 *lout))
        Total += GravarLinhas(*lout);
}

void TBlocoSPEDD000::GerarRegistroD190(qint64& Total) {
    auto lout = CriarLayout<TLayOutSPEDD190>(TipoProcessamentoSPED);
    if (Carregar(SQLRegistroD190(CodContribuinte, CodEstabelecimento, CodParticipante,
                                 cod_fdocto_fiscal, flg_docto_fiscal, DataInicial, DataFinal,
                                 tieEmissaoTerceiros, Versao, TipoBD(), tpsPisCofins, tsnNao),
                 *lout))
        Total += GravarLinhas(*lout);
}

void TBlocoSPEDD000::GerarRegistroD195() {
    auto lout = CriarLayout<TLayOutSPEDD195>(TipoProcessamentoSPED);
    // Runs under a D100 row only: the document query already honoured the empty file.
    if (!Carregar(SQLRegistroD195(CodContribuinte, CodEstabelecimento, CodParticipante,
                                  cod_fdocto_fiscal, TTipoIndOperSet(), DataInicial, DataFinal,
                                  Versao, TipoBD(), TipoProcessamentoSPED, tsnNao),
                  *lout, true))
        return;
    TClientDataSet* ds = lout->DataSetLayOut();
    qint64 linhas = 0;
    qint64 totalD197 = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        CodObs = ds->FieldByName(QStringLiteral("COD_OBS"))->AsString();
        GerarRegistroD197(totalD197);
    }
    SomarRegistro9900(QStringLiteral("D195"), linhas);
    SomarRegistro9900(QStringLiteral("D197"), totalD197);
}

void TBlocoSPEDD000::GerarRegistroD197(qint64& Total) {
    auto lout = CriarLayout<TLayOutSPEDD197>(TipoProcessamentoSPED);
    if (Carregar(SQLRegistroD197(CodContribuinte, CodEstabelecimento, CodParticipante,
                                 cod_fdocto_fiscal, CodObs, TTipoIndOperSet(), DataInicial,
                                 DataFinal, Versao, TipoBD(), TipoProcessamentoSPED, tsnNao),
                 *lout, true))
        Total += GravarLinhas(*lout);
}

void TBlocoSPEDD000::GerarRegistroD500() {
    auto lout = CriarLayout<TLayOutSPEDD500>(TipoProcessamentoSPED);
    const bool contribuicoes = TipoProcessamentoSPED == tpsPisCofins;
    qint64 totalD501 = 0;
    qint64 totalD505 = 0;
    qint64 totalD590 = 0;
    const qint64 linhas =
        Percorrer(SQLRegistroD500(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                  Versao, TipoBD(), TipoProcessamentoSPED),
                  *lout, [&](TClientDataSet& ds) {
                      GravarLinha(lout->Exportarlinha(&ds));
                      GuardarDocumento(*lout, QStringLiteral("FLG_DOC"), false);
                      if (contribuicoes) {
                          GerarRegistroD501(totalD501);
                          GerarRegistroD505(totalD505);
                          GerarRegistroProcRef(tbrpD509);
                      } else {
                          GerarRegistroD590(totalD590);
                      }
                  });
    if (linhas == 0)
        return;
    SomarRegistro9900(QStringLiteral("D500"), linhas);
    if (contribuicoes) {
        SomarRegistro9900(QStringLiteral("D501"), totalD501);
        SomarRegistro9900(QStringLiteral("D505"), totalD505);
    } else {
        SomarRegistro9900(QStringLiteral("D590"), totalD590);
    }
}

void TBlocoSPEDD000::GerarRegistroD501(qint64& Total) {
    auto lout = CriarLayout<TLayOutSPEDD501>(tpsPisCofins);
    if (Carregar(SQLRegistroD501(CodContribuinte, CodEstabelecimento, CodParticipante,
                                 cod_fdocto_fiscal, flg_docto_fiscal, DataInicial, DataFinal,
                                 Versao, TipoBD(), tpsPisCofins),
                 *lout))
        Total += GravarLinhas(*lout);
}

void TBlocoSPEDD000::GerarRegistroD505(qint64& Total) {
    auto lout = CriarLayout<TLayOutSPEDD505>(tpsPisCofins);
    if (Carregar(SQLRegistroD505(CodContribuinte, CodEstabelecimento, CodParticipante,
                                 cod_fdocto_fiscal, flg_docto_fiscal, DataInicial, DataFinal,
                                 Versao, TipoBD(), tpsPisCofins),
                 *lout))
        Total += GravarLinhas(*lout);
}

void TBlocoSPEDD000::GerarRegistroD590(qint64& Total) {
    auto lout = CriarLayout<TLayOutSPEDD590>(TipoProcessamentoSPED);
    if (Carregar(SQLRegistroD590(CodContribuinte, CodEstabelecimento, CodParticipante,
                                 cod_fdocto_fiscal, flg_docto_fiscal, DataInicial, DataFinal,
                                 tieEmissaoTerceiros, Versao, TipoBD(), tpsIcmsIpi, tsnNao),
                 *lout))
        Total += GravarLinhas(*lout);
}

void TBlocoSPEDD000::GerarRegistroD600() {
    auto lout = CriarLayout<TLayOutSPEDD600>(tpsPisCofins);
    if (const qint64 linhas =
            GravarRegistro(SQLRegistroD600(CodContribuinte, CodEstabelecimento, DataInicial,
                                           DataFinal, Versao, TipoBD(), tpsPisCofins),
                           *lout))
        SomarRegistro9900(QStringLiteral("D600"), linhas);
}

void TBlocoSPEDD000::GerarRegistroProcRef(TTipoBlocoRefPis Tipo) {
    GravarProcessosReferenciados(TiposFiscais::TipoBlocoRefPisToString(Tipo), Versao);
}

void TBlocoSPEDD000::GerarRegistroD990() {
    auto lout = CriarLayout<TLayOutSPEDD990>(tpsPisCofins);
    GravarRegistroEncerramento(*lout, QLatin1Char('D'));
    SomarRegistro9900(QStringLiteral("D990"), 1);
    DescarregarRegistros9900();
}
