// The fiscal document window offscreen: a new exit document keyed with two items and saved, the
// header proposed to the next one; the editors, pages and labels of each kind, system and open
// or closed bookkeeping; the header totals following the item frame, the total editors and the
// header's freight.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "PeriodoEscritaTeste.h"
#include "TesteDoctoFiscalJanela.h"
#include "U_ComboVorstal.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_JanelasDocumentos.h"
#include "U_LookupComboVorstal.h"
#include "U_MenuPrincipalTabela.h"
#include "U_RegistroJanelas.h"

using namespace TesteItensJanela;

namespace {

class CadDoctoFiscalJanela : public TesteDoctoFiscalJanela {};
class CadDoctoFiscalCampos : public TesteDoctoFiscalJanela {
  protected:
    static bool Pagina(TF_CadDoctoFiscal* f, QWidget* p) {
        return f->PC_Dados()->isTabVisible(f->PC_Dados()->indexOf(p));
    }
};
class CadDoctoFiscalTotais : public TesteDoctoFiscalJanela {};

// A model-55 access key for the document number, with its check digit.
QString ChaveNfeTeste(qint64 Numero) {
    const QString corpo = QStringLiteral("3524041122233300026255001") +
                          QString::number(Numero).rightJustified(9, u'0') +
                          QStringLiteral("000000001");
    return corpo + FuncoesBasicas::Modulo11(corpo);
}

TEST_F(CadDoctoFiscalJanela, ANewExitDocumentIsKeyedWithItsItemsAndProposesItsHeaderToTheNext) {
    TF_CadDoctoFiscal* f = AbrirDocto(QStringLiteral("3"));
    EXPECT_FALSE(f->E_DataEntradaSaida->isEnabled());
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    const QDate hoje = Conexao().PegarDataServidorBD();
    EXPECT_EQ(CampoDocto(f, "DTA_DOCTO_FISCAL")->AsDate(), hoje);
    EXPECT_EQ(CampoDocto(f, "DTA_ENT_SAI_EXEC_SERV")->AsDate(), hoje);
    EXPECT_TRUE(f->E_DataEntradaSaida->isEnabled());
    EXPECT_EQ(CampoDocto(f, "FLG_DOCTO_FISCAL")->AsString(), QStringLiteral("3"));
    EXPECT_EQ(CampoDocto(f, "FLG_EMITENTE")->AsString(), QStringLiteral("0"));
    EXPECT_EQ(CampoDocto(f, "FLG_FRETE")->AsString(), QStringLiteral("1"));
    EXPECT_EQ(CampoDocto(f, "COD_FSITUACAO")->AsString(), QStringLiteral("00"));
    EXPECT_EQ(CampoDocto(f, "COD_FSISTEMA")->AsString(), QStringLiteral("LEDRAVON01"));
    EXPECT_EQ(CampoDocto(f, "COD_FCONTRIBUINTE")->AsString(), kContribuinte);
    EXPECT_FALSE(f->LBC_Sistema->isEnabled());
    EXPECT_FALSE(f->cb_IndDocto->isEnabled());

    // Issued on 15/03/2024, left on 20/04/2024: an exit takes its period from the issue date.
    const qint64 numero = 4711;
    CampoDocto(f, "COD_FESTABELECIMENTO")->SetAsString(kEstab);
    CampoDocto(f, "COD_FPARTICIPANTE")->SetAsString(QStringLiteral("P01"));
    CampoDocto(f, "FLG_EMITENTE")->SetAsString(QStringLiteral("1"));
    CampoDocto(f, "COD_FMODELO")->SetAsString(QStringLiteral("55"));
    CampoDocto(f, "NUM_SERIE")->SetAsString(QStringLiteral("1"));
    CampoDocto(f, "NUM_DOCTO_FISCAL")->SetAsInteger(numero);
    CampoDocto(f, "CHV_NFE")->SetAsString(ChaveNfeTeste(numero));
    CampoDocto(f, "FLG_PAGTO")->SetAsString(QStringLiteral("0"));
    CampoDocto(f, "DTA_DOCTO_FISCAL")->SetAsDate(QDate(2024, 3, 15));
    CampoDocto(f, "DTA_ENT_SAI_EXEC_SERV")->SetAsDate(QDate(2024, 4, 20));
    IncluirItemDocto(f, 50);
    IncluirItemDocto(f, 70.25);
    EXPECT_EQ(CampoDocto(f, "VLR_MERC_SERV")->AsCurrency(), Moeda("120,25"));
    const qint64 codigo = CampoDocto(f, "COD_FDOCTO_FISCAL")->AsInteger();

    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << msg_->Mensagens().last().Texto.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', count(*), max(chv_escrita), "
                                   "max(vlr_merc_serv), max(flg_docto_fiscal)) from "
                                   "tab_fdocto_fiscal")),
              QStringLiteral("1|202403|120.25|3"));
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', count(*), sum(vlr_item), "
                                   "max(chv_escrita)) from tab_fdocto_fiscal_item where "
                                   "cod_fdocto_fiscal = %1")
                        .arg(codigo)),
              QStringLiteral("2|120.25|202403"));

    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    EXPECT_EQ(CampoDocto(f, "FLG_DOCTO_FISCAL")->AsString(), QStringLiteral("3"));
    EXPECT_EQ(CampoDocto(f, "COD_FESTABELECIMENTO")->AsString(), kEstab);
    EXPECT_EQ(CampoDocto(f, "FLG_EMITENTE")->AsString(), QStringLiteral("1"));
    EXPECT_EQ(CampoDocto(f, "COD_FMODELO")->AsString(), QStringLiteral("55"));
    EXPECT_EQ(CampoDocto(f, "COD_FSITUACAO")->AsString(), QStringLiteral("00"));
    EXPECT_NE(CampoDocto(f, "COD_FDOCTO_FISCAL")->AsInteger(), codigo);
}

TEST_F(CadDoctoFiscalJanela, AnEntryTakesItsPeriodFromTheEntryDate) {
    TF_CadDoctoFiscal* f = AbrirDocto(QStringLiteral("2"));
    EXPECT_TRUE(f->E_DataEntradaSaida->isEnabled());
    f->BB_Incluir()->click();
    CampoDocto(f, "COD_FESTABELECIMENTO")->SetAsString(kEstab);
    CampoDocto(f, "COD_FPARTICIPANTE")->SetAsString(QStringLiteral("P01"));
    CampoDocto(f, "COD_FMODELO")->SetAsString(QStringLiteral("01"));
    CampoDocto(f, "NUM_SERIE")->SetAsString(QStringLiteral("1"));
    CampoDocto(f, "NUM_DOCTO_FISCAL")->SetAsInteger(12);
    CampoDocto(f, "FLG_PAGTO")->SetAsString(QStringLiteral("0"));
    CampoDocto(f, "DTA_DOCTO_FISCAL")->SetAsDate(QDate(2024, 3, 15));
    CampoDocto(f, "DTA_ENT_SAI_EXEC_SERV")->SetAsDate(QDate(2024, 4, 20));
    IncluirItemDocto(f, 10);
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << msg_->Mensagens().last().Texto.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select chv_escrita from tab_fdocto_fiscal")),
              QStringLiteral("202404"));
}

TEST_F(CadDoctoFiscalJanela, EachMenuItemOpensAWindowOfItsKind) {
    RegistrarJanelasDocumentos();
    const std::pair<const char*, const char*> itens[] = {{"MI_NFOperacaoEntrada", "2"},
                                                         {"MI_NFOperacaoSaida", "3"},
                                                         {"MI_NFServicoPrestado", "1"},
                                                         {"MI_NFServicoContratado", "0"}};
    DocumentoGuardado(QStringLiteral("2"), QStringLiteral("LEDRAVON01"), {10});
    DocumentoGuardado(QStringLiteral("3"), QStringLiteral("LEDRAVON01"), {10});
    for (const auto& [nome, tipo] : itens) {
        const TItemMenu* item = ItemMenuPrincipal(QString::fromLatin1(nome));
        ASSERT_NE(item, nullptr) << nome;
        QWidget* w = RegistroJanelas::Criar(item->ClasseJanela(), nullptr,
                                            QString::fromLatin1(item->Argumento));
        janelas_.push_back(w);
        auto* f = qobject_cast<TF_CadDoctoFiscal*>(w);
        ASSERT_NE(f, nullptr) << nome;
        f->show();
        EXPECT_EQ(f->TipoDoctoAuto(), QString::fromLatin1(tipo)) << nome;
        EXPECT_EQ(f->Documento()->TipoDoDocumento, QString::fromLatin1(tipo)) << nome;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Documentos Fiscais"));
        // The list keeps to the window's kind.
        f->CB_PeriodoAuto()->setChecked(false);
        f->CarregarListaRegistros();
        const bool mercadoria = qstrcmp(tipo, "2") == 0 || qstrcmp(tipo, "3") == 0;
        EXPECT_EQ(f->CDS_Dados()->RecordCount(), mercadoria ? 1 : 0) << nome;
        if (mercadoria) {
            EXPECT_EQ(CampoDocto(f, "FLG_DOCTO_FISCAL")->AsString(), QString::fromLatin1(tipo));
        }
    }
}

TEST_F(CadDoctoFiscalCampos, EachKindShowsItsPagesLabelsAndDefaults) {
    struct Caso {
        const char* tipo;
        bool servicos, produtos, importacao, modelo;
        const char* emitente;
        const char* frete;
        const char* chave;
        const char* data;
    };
    const Caso casos[] = {
        {"0", true, false, true, false, "1", "", "Chave da NFSe", "Data Exec/Concl."},
        {"1", true, false, false, false, "0", "", "Chave da NFSe", "Data Exec/Concl."},
        {"2", false, true, true, true, "1", "1", "Chave da NFe", "Data Entr/Saída"},
        {"3", false, true, false, true, "0", "1", "Chave da NFe", "Data Entr/Saída"},
    };
    for (const Caso& c : casos) {
        TF_CadDoctoFiscal* f = AbrirDocto(QString::fromLatin1(c.tipo));
        f->BB_Incluir()->click();
        ASSERT_EQ(f->TipoOperacao(), toInclusao) << c.tipo;
        EXPECT_EQ(Pagina(f, f->TS_Servicos), c.servicos) << c.tipo;
        EXPECT_EQ(Pagina(f, f->TS_Produtos), c.produtos) << c.tipo;
        EXPECT_EQ(Pagina(f, f->TS_Importacao), c.importacao) << c.tipo;
        EXPECT_EQ(f->cb_Modelo->isEnabled(), c.modelo) << c.tipo;
        if (!c.modelo) {
            EXPECT_TRUE(CampoDocto(f, "COD_FMODELO")->IsNull()) << c.tipo;
        }
        EXPECT_EQ(CampoDocto(f, "FLG_EMITENTE")->AsString(), QString::fromLatin1(c.emitente))
            << c.tipo;
        EXPECT_EQ(CampoDocto(f, "FLG_FRETE")->AsString(), QString::fromLatin1(c.frete)) << c.tipo;
        EXPECT_EQ(f->L_ChaveNfe->text(), QString::fromUtf8(c.chave)) << c.tipo;
        EXPECT_EQ(f->L_DataEntradaSaida->text(), QString::fromUtf8(c.data)) << c.tipo;
        // The key of a service document stays open.
        EXPECT_EQ(f->E_ChaveNfe->isEnabled(), c.servicos) << c.tipo;
    }
}

TEST_F(CadDoctoFiscalCampos, TheModelOpensTheKeyAndTheKeyTakesDigitsOnly) {
    TF_CadDoctoFiscal* f = AbrirDocto(QStringLiteral("2"));
    f->BB_Incluir()->click();
    CampoDocto(f, "COD_FMODELO")->SetAsString(QStringLiteral("55"));
    f->cb_ModeloExit();
    ASSERT_TRUE(f->E_ChaveNfe->isEnabled());
    f->E_ChaveNfe->setFocus();
    QTest::keyClicks(f->E_ChaveNfe, QStringLiteral("35a2-4x0"));
    EXPECT_EQ(f->E_ChaveNfe->text(), QStringLiteral("35240"));
    EXPECT_EQ(CampoDocto(f, "CHV_NFE")->AsString(), QStringLiteral("35240"));

    CampoDocto(f, "COD_FMODELO")->SetAsString(QStringLiteral("01"));
    f->cb_ModeloExit();
    EXPECT_FALSE(f->E_ChaveNfe->isEnabled());
    EXPECT_TRUE(CampoDocto(f, "CHV_NFE")->IsNull());
    CampoDocto(f, "COD_FMODELO")->SetAsString(QStringLiteral("55"));
    f->cb_ModeloExit();
    EXPECT_TRUE(f->E_ChaveNfe->isEnabled());
}

TEST_F(CadDoctoFiscalCampos, TotalsOfAKeyedGoodsDocumentComeFromItsItemsOthersFollowTheBooks) {
    const TDoctoFiscal* proprio =
        DocumentoGuardado(QStringLiteral("2"), QStringLiteral("LEDRAVON01"), {10});
    const TDoctoFiscal* erp =
        DocumentoGuardado(QStringLiteral("2"), QStringLiteral("TARQUELO01"), {10});
    const auto totais = [](TF_CadDoctoFiscal* f) {
        return std::vector<QWidget*>{
            f->E_ValorDocto,     f->E_ValorMercServ, f->E_ValorBaseCalculo, f->E_ValorICMS,
            f->E_BaseCalcIcmsSt, f->E_ValorIcmsSt,   f->E_ValorIPI,         f->E_ValorPis,
            f->E_ValorCofins,    f->E_ValorPisStRet, f->E_CofinsStRet,      f->E_ValorFCP,
            f->E_ValorFCPST,     f->E_ValorFCPSTRET, f->E_Municipio_Est,    f->E_Municipio_Part};
    };
    const auto abertos = [](TF_CadDoctoFiscal* f) {
        return std::vector<QWidget*>{f->E_ValorFrete, f->E_ValorSeguro,   f->E_ValorOutrasDesp,
                                     f->E_Abatimento, f->E_ValorDesconto, f->E_ValorICMSDeson};
    };

    TF_CadDoctoFiscal* f = AbrirDocto(QStringLiteral("2"));
    AlterarGuardado(f, proprio->cod_fdocto_fiscal);
    for (QWidget* w : totais(f))
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget* w : abertos(f))
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    f->BB_Fechar()->click();

    AlterarGuardado(f, erp->cod_fdocto_fiscal);
    for (QWidget* w : totais(f)) {
        if (w != f->E_Municipio_Est && w != f->E_Municipio_Part) {
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        }
    }
    f->BB_Fechar()->click();

    // Its period closed: nothing of the header is open any more but what no rule names.
    PeriodoEscritaTeste::InserirLinha(Conexao(), kLicenca, kContribuinte, kEstab,
                                      QStringLiteral("F"), QDate(2024, 3, 1), QStringLiteral("F"));
    f = AbrirDocto(QStringLiteral("2"));
    AlterarGuardado(f, erp->cod_fdocto_fiscal);
    for (QWidget* w : totais(f))
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget* w : {static_cast<QWidget*>(f->E_NumDocto), static_cast<QWidget*>(f->cb_Modelo),
                       static_cast<QWidget*>(f->E_ValorFrete)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(f->FM_DoctoFiscalitem->TB_Incluir()->isVisible());
}

TEST_F(CadDoctoFiscalTotais, TheFrameAndTheTotalEditorsKeepTheHeaderTotals) {
    TF_CadDoctoFiscal* f = AbrirDocto(QStringLiteral("2"));
    f->BB_Incluir()->click();
    CampoDocto(f, "COD_FESTABELECIMENTO")->SetAsString(kEstab);
    CampoDocto(f, "COD_FPARTICIPANTE")->SetAsString(QStringLiteral("P01"));
    CampoDocto(f, "VLR_OUTRAS_DESPESAS")->SetAsCurrency(Moeda("5"));
    CampoDocto(f, "VLR_FRETE")->SetAsCurrency(Moeda("7"));
    CampoDocto(f, "VLR_SEGURO")->SetAsCurrency(Moeda("3"));
    IncluirItemDocto(f, 50,
                     {{"VLR_BASE_CALC_ICMS", 40.0},
                      {"ALQ_ICMS", 10.0},
                      {"VLR_ICMS", 4.0},
                      {"VLR_FCP", 1.5},
                      {"VLR_ICMSDESON", 2.25}});
    EXPECT_EQ(CampoDocto(f, "VLR_MERC_SERV")->AsCurrency(), Moeda("50"));
    // The header's freight, insurance and other expenses (no item carries any) are added, as
    // the document is stored.
    EXPECT_EQ(CampoDocto(f, "VLR_DOCTO_FISCAL")->AsCurrency(), Moeda("65"));
    EXPECT_EQ(CampoDocto(f, "VLR_FRETE")->AsCurrency(), Moeda("7"));

    // Leaving a total editor at 0 proposes the items' total of its own column only.
    struct Caso {
        TDBEditVorstal* editor;
        const char* campo;
        const char* esperado;
    };
    const Caso casos[] = {{f->E_ValorBaseCalculo, "VLR_BASE_CALC_ICMS", "40"},
                          {f->E_ValorICMSDeson, "VLR_ICMSDESON", "2,25"},
                          {f->E_ValorFCP, "VLR_FCP", "1,5"}};
    for (const Caso& c : casos) {
        for (const char* campo : {"VLR_BASE_CALC_ICMS", "VLR_ICMSDESON", "VLR_FCP"})
            CampoDocto(f, campo)->SetAsCurrency(Currency());
        f->TotalEditorExit(c.editor);
        for (const char* campo : {"VLR_BASE_CALC_ICMS", "VLR_ICMSDESON", "VLR_FCP"})
            EXPECT_EQ(CampoDocto(f, campo)->AsCurrency(),
                      qstrcmp(campo, c.campo) == 0 ? Moeda(c.esperado) : Currency())
                << c.campo << " left, " << campo;
    }
    // A value typed by the user stays.
    CampoDocto(f, "VLR_ICMSDESON")->SetAsCurrency(Moeda("1"));
    f->TotalEditorExit(f->E_ValorICMSDeson);
    EXPECT_EQ(CampoDocto(f, "VLR_ICMSDESON")->AsCurrency(), Moeda("1"));

    // The new row goes at once, and both totals with it.
    f->FM_DoctoFiscalitem->TB_Excluir()->click();
    EXPECT_EQ(CampoDocto(f, "VLR_MERC_SERV")->AsCurrency(), Currency());
    EXPECT_EQ(CampoDocto(f, "VLR_DOCTO_FISCAL")->AsCurrency(), Moeda("15"));

    // The header's freight left: the document's value follows it while no item carries any;
    // once an item does, the header's freight is the items'.
    CampoDocto(f, "VLR_FRETE")->SetAsCurrency(Moeda("9"));
    emit f->E_ValorFrete->editingFinished();
    EXPECT_EQ(CampoDocto(f, "VLR_DOCTO_FISCAL")->AsCurrency(), Moeda("17"));
    IncluirItemDocto(f, 50, {{"VLR_FRETE", 4.0}});
    EXPECT_EQ(CampoDocto(f, "VLR_FRETE")->AsCurrency(), Moeda("4"));
    EXPECT_EQ(CampoDocto(f, "VLR_DOCTO_FISCAL")->AsCurrency(), Moeda("62"));
    CampoDocto(f, "VLR_FRETE")->SetAsCurrency(Moeda("9"));
    emit f->E_ValorFrete->editingFinished();
    EXPECT_EQ(CampoDocto(f, "VLR_FRETE")->AsCurrency(), Moeda("4"));
    EXPECT_EQ(CampoDocto(f, "VLR_DOCTO_FISCAL")->AsCurrency(), Moeda("62"));
}

}  // namespace
