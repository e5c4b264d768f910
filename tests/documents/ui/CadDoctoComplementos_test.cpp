// The editors of a fiscal document's complement rows offscreen, opened by a child grid over the
// document's lists: the key a new row takes, the locks of an import row, the validity dates
// copied from the chosen lookup row, the product lookup's minimum and the alerts that keep an
// editor open.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "BancoEsquemaTeste.h"
#include "TesteComplementos.h"
#include "U_CadDoctoFiscalAjICMS.h"
#include "U_CadDoctoFiscalInfCompl.h"
#include "U_CadDoctoFiscalProcRef.h"
#include "U_CadDoctoImport.h"
#include "U_DBComboEstiloSimples.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoLimitado.h"
#include "U_DoctoFiscalAjIcms.h"
#include "U_DoctoFiscalImp.h"
#include "U_DoctoFiscalInfCompl.h"
#include "U_DoctoFiscalProcRef.h"
#include "U_LookupComboVorstal.h"

using namespace TesteComplementos;

namespace {

void Processar() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Types the text into the lookup and presses Enter, as the user searches.
void Pesquisar(TLookupComboVorstal* Combo, const QString& Texto) {
    Combo->setFocus();
    Combo->lineEdit()->clear();
    QTest::keyClicks(Combo, Texto);
    QTest::keyClick(Combo, Qt::Key_Return);
}

// Chooses the open list's item whose text holds `Trecho`, as the user does; false when the list
// is not open or has no such item.
bool EscolherAberta(QComboBox* Combo, const QString& Trecho) {
    const int i = Combo->findText(Trecho, Qt::MatchContains);
    auto* c = qobject_cast<TComboValores*>(Combo);
    if (i < 0 || c == nullptr || !c->ListaAberta())
        return false;
    QAbstractItemView* lista = Combo->view();
    lista->setCurrentIndex(lista->model()->index(i, 0));
    QTest::keyClick(lista, Qt::Key_Return);
    Processar();
    return true;
}

// Searches the lookup and chooses the item whose text holds `Trecho`.
bool Escolher(TLookupComboVorstal* Combo, const QString& Texto, const QString& Trecho) {
    Pesquisar(Combo, Texto);
    return EscolherAberta(Combo, Trecho);
}

TField* Campo(TClientDataSet* Ds, const char* Nome) {
    return Ds->FieldByName(QString::fromLatin1(Nome));
}

class CadDoctoComplementos : public TesteJanelaComplemento {
  protected:
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }
};

TEST_F(CadDoctoComplementos, ANewImportRowShowsTheLockedHeaderAndIsMarkedAsKeyedByHand) {
    TF_FrameBase* grade = Grade<TF_CadDoctoImport>(documento_->ListaDoctoImportacao(),
                                                   &TDoctoFiscalImp::staticMetaObject);
    const bool visto = NoEditor<TF_CadDoctoImport>(
        [&](TF_CadDoctoImport* ed) {
            EXPECT_EQ(ed->windowTitle(), QStringLiteral("Complemento de Importação.:"));
            EXPECT_EQ(ed->L_TituloForm()->text(),
                      QStringLiteral("Complemento de Importação.: (Inclusão)"));
            EXPECT_EQ(ed->E_Estabelecimento->Value(), kEstab);
            EXPECT_EQ(ed->cb_Participante->Value(), QStringLiteral("P01"));
            EXPECT_EQ(ed->LBC_Sistema->Value(), kSistema);
            EXPECT_EQ(ed->cb_IndDocto->Value(), QStringLiteral("2"));
            EXPECT_EQ(ed->E_CodDoctoFiscal->text(), QString::number(documento_->cod_fdocto_fiscal));
            for (QWidget* w : std::initializer_list<QWidget*>{
                     ed->E_Estabelecimento, ed->cb_Participante, ed->LBC_Sistema, ed->cb_IndDocto,
                     ed->E_CodDoctoFiscal})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_TRUE(ed->BB_Confirmar()->isEnabled());
            EXPECT_FALSE(ed->DBC_TipoDoctoImport->EstiloSimples());

            ed->DBC_TipoDoctoImport->setFocus();
            ed->DBC_TipoDoctoImport->showPopup();
            EXPECT_TRUE(EscolherAberta(ed->DBC_TipoDoctoImport, QStringLiteral("Simplificada")));
            ed->E_NumDoctoImport->setFocus();
            QTest::keyClicks(ed->E_NumDoctoImport, QStringLiteral("24/0001234-a"));
            QTest::keyClicks(ed->E_ValorPIS, QStringLiteral("1,65"));
            ed->BB_Confirmar()->click();
            EXPECT_FALSE(ed->isVisible()) << UltimaMensagem().toStdString();
        },
        [&] { grade->TB_Incluir()->click(); });
    ASSERT_TRUE(visto);

    TClientDataSet* ds = documento_->ListaDoctoImportacao()->DataSetControle();
    ASSERT_EQ(ds->RecordCount(), 1);
    ds->First();
    EXPECT_EQ(Campo(ds, "FLG_STATUS_REG")->AsInteger(), 1);
    EXPECT_EQ(Campo(ds, "FLG_DOC_IMP")->AsString(), QStringLiteral("1"));
    EXPECT_EQ(Campo(ds, "DES_DOC_IMP")->AsString(),
              QStringLiteral("1 - Declaração Simplificada de Importação"));
    EXPECT_EQ(Campo(ds, "NUM_DOC_IMP")->AsString(), QStringLiteral("24/0001234-A"));
    EXPECT_EQ(Campo(ds, "COD_FSISTEMA")->AsString(), kSistema);
    EXPECT_EQ(Campo(ds, "FLG_DOCTO_FISCAL")->AsString(), QStringLiteral("2"));
    EXPECT_EQ(Campo(ds, "CHV_ESCRITA")->AsInteger(), 202403);
    EXPECT_EQ(Campo(ds, "COD_FDOCTO_FISCAL")->AsInteger(), documento_->cod_fdocto_fiscal);

    documento_->Incluir();
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', cod_festabelecimento, "
                                   "cod_fparticipante, flg_doc_imp, num_doc_imp, vlr_pis_imp, "
                                   "flg_status_reg) from tab_fdocto_fiscal_imp")),
              QStringLiteral("%1|P01|1|24/0001234-A|1.65|1").arg(kEstab));
}

TEST_F(CadDoctoComplementos, AnAlteredImportRowKeepsWhatTheOpenBooksAllow) {
    struct Caso {
        const char* nome;
        bool fiscal, contribuicoes;
        bool confirmar, pisCofins;
    };
    const Caso casos[] = {
        {"period closed, contributions open", false, true, true, true},
        {"both books closed", false, false, false, false},
    };
    TListaFilhos* lista = documento_->ListaDoctoImportacao();
    lista->IncluirFilho();
    TClientDataSet* ds = lista->DataSetControle();
    Campo(ds, "FLG_DOC_IMP")->SetAsString(QStringLiteral("0"));
    Campo(ds, "NUM_DOC_IMP")->SetAsString(QStringLiteral("DI-1"));
    Campo(ds, "NUM_ACDRAW")->SetAsString(QStringLiteral("AC-9"));
    ds->Post();
    TF_FrameBase* grade = Grade<TF_CadDoctoImport>(lista, &TDoctoFiscalImp::staticMetaObject);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        documento_->setProperty("flgEscreveFiscal", c.fiscal);
        documento_->setProperty("flgEscreveContrib", c.contribuicoes);
        documento_->setProperty("flgEscritaAtiva", c.fiscal && c.contribuicoes);
        const bool visto = NoEditor<TF_CadDoctoImport>(
            [&](TF_CadDoctoImport* ed) {
                EXPECT_EQ(ed->BB_Confirmar()->isEnabled(), c.confirmar);
                EXPECT_FALSE(ed->E_NumDrawback->isEnabled());
                EXPECT_EQ(ed->E_ValorPIS->isEnabled(), c.pisCofins);
                EXPECT_EQ(ed->E_ValorCOFINS->isEnabled(), c.pisCofins);
                // Locked without being cleared.
                EXPECT_EQ(ed->E_NumDrawback->text(), QStringLiteral("AC-9"));
                EXPECT_TRUE(ed->DBC_TipoDoctoImport->EstiloSimples());
                // The key is copied into new rows only.
                EXPECT_EQ(Campo(ed->DataSetFilho(), "COD_FSISTEMA")->AsString(), QString());
                ed->DBC_TipoDoctoImport->showPopup();
                EXPECT_FALSE(ed->DBC_TipoDoctoImport->ListaAberta());
                ed->BB_Fechar()->click();
            },
            [&] { grade->TB_Alterar()->click(); });
        ASSERT_TRUE(visto);
        EXPECT_EQ(Campo(ds, "NUM_ACDRAW")->AsString(), QStringLiteral("AC-9"));
    }
}

TEST_F(CadDoctoComplementos, TheChosenAdjustmentCodeAndObservationBringTheirValidityDates) {
    TListaFilhos* lista = documento_->ListaAjustesICMS();
    TF_FrameBase* grade =
        Grade<TF_CadDoctoFiscalAjICMS>(lista, &TDoctoFiscalAjICMS::staticMetaObject);
    const bool visto = NoEditor<TF_CadDoctoFiscalAjICMS>(
        [&](TF_CadDoctoFiscalAjICMS* ed) {
            TClientDataSet* linha = ed->DataSetFilho();
            EXPECT_EQ(Campo(linha, "COD_FDOCTO_FISCAL")->AsInteger(),
                      documento_->cod_fdocto_fiscal);
            // The product lookup searches from the third character on.
            Pesquisar(ed->LCB_Produto, QStringLiteral("PR"));
            EXPECT_EQ(ed->LCB_Produto->Items(), QStringList{QStringLiteral("Nenhum")});
            Pesquisar(ed->LCB_Produto, QStringLiteral("PRD"));
            EXPECT_EQ(ed->LCB_Produto->count(), 3);
            ed->LCB_Produto->hidePopup();
            Processar();
            ASSERT_TRUE(
                Escolher(ed->LCB_Produto, QStringLiteral("Consul"), QStringLiteral("SRV1")));
            EXPECT_EQ(Campo(linha, "COD_FPRODUTO")->AsString(), QStringLiteral("SRV1"));
            EXPECT_EQ(Campo(linha, "COD_FTIPO_ATIV_ITEM")->AsInteger(), 9);
            EXPECT_EQ(Campo(linha, "DES_PRODUTO")->AsString(), QStringLiteral("Consultoria"));

            // One code, two validities: the row takes the chosen one's date.
            ASSERT_TRUE(Escolher(ed->CB_Ajuste, QStringLiteral("SP02"), QStringLiteral("novo")));
            EXPECT_EQ(Campo(linha, "COD_AJUSTE_ICMS")->AsString(), QStringLiteral("SP020001"));
            EXPECT_EQ(Campo(linha, "DTA_VIGENCIA_AJUSTE")->AsDate().toString(Qt::ISODate),
                      QStringLiteral("2024-01-01"));
            ASSERT_TRUE(Escolher(ed->CB_Ajuste, QStringLiteral("SP02"), QStringLiteral("antigo")));
            EXPECT_EQ(Campo(linha, "DTA_VIGENCIA_AJUSTE")->AsDate().toString(Qt::ISODate),
                      QStringLiteral("2020-01-01"));
            ASSERT_TRUE(
                Escolher(ed->LCB_ObsFiscal, QStringLiteral("Observ"), QStringLiteral("nova")));
            EXPECT_EQ(Campo(linha, "COD_OBSERVACAO_FISCAL")->AsString(), QStringLiteral("5"));
            EXPECT_EQ(Campo(linha, "DTA_VIGENCIA_OBS")->AsDate().toString(Qt::ISODate),
                      QStringLiteral("2024-01-01"));
            ed->E_ALQ_ICMS->setFocus();
            QTest::keyClicks(ed->E_ALQ_ICMS, QStringLiteral("4"));
            ed->BB_Confirmar()->click();
            EXPECT_FALSE(ed->isVisible()) << UltimaMensagem().toStdString();
        },
        [&] { grade->TB_Incluir()->click(); });
    ASSERT_TRUE(visto);

    // Altering the row: the current-value lookups find the code and the observation at the
    // row's dates.
    const bool alterado = NoEditor<TF_CadDoctoFiscalAjICMS>(
        [&](TF_CadDoctoFiscalAjICMS* ed) {
            EXPECT_EQ(ed->CB_Ajuste->Value(), QStringLiteral("SP020001"));
            EXPECT_TRUE(ed->CB_Ajuste->currentText().contains(QStringLiteral("antigo")))
                << ed->CB_Ajuste->currentText().toStdString();
            EXPECT_EQ(ed->LCB_ObsFiscal->Value(), QStringLiteral("5"));
            EXPECT_TRUE(ed->LCB_ObsFiscal->currentText().contains(QStringLiteral("nova")))
                << ed->LCB_ObsFiscal->currentText().toStdString();
            EXPECT_EQ(ed->LCB_Produto->Value(), QStringLiteral("SRV1"));
            ed->BB_Fechar()->click();
        },
        [&] { grade->TB_Alterar()->click(); });
    ASSERT_TRUE(alterado);

    documento_->Incluir();
    EXPECT_EQ(Valor(QStringLiteral("select concat_ws('|', cod_fproduto, cod_ftipo_ativ_item, "
                                   "cod_ajuste_icms, dta_vigencia_ajuste, cod_observacao_fiscal, "
                                   "dta_vigencia_obs, alq_icms) from tab_fdocto_fiscal_aj_icms")),
              QStringLiteral("SRV1|9|SP020001|2020-01-01|5|2024-01-01|4.0000"));
}

TEST_F(CadDoctoComplementos, TwoTextsOfOneCodeAndTwoDatesStayDistinct) {
    TListaFilhos* lista = documento_->ListaInformacaoComplementar();
    TF_FrameBase* grade =
        Grade<TF_CadDoctoFiscalInfCompl>(lista, &TDoctoFiscalInfCompl::staticMetaObject);
    const bool visto = NoEditor<TF_CadDoctoFiscalInfCompl>(
        [&](TF_CadDoctoFiscalInfCompl* ed) {
            TClientDataSet* linha = ed->DataSetFilho();
            ed->CB_AutoIncluir()->setChecked(true);
            ASSERT_TRUE(Escolher(ed->LC_InformacaoComplementar, QStringLiteral("Diferimento"),
                                 QStringLiteral("antigo")));
            EXPECT_EQ(Campo(linha, "DTA_VIGENCIA_IF")->AsDate().toString(Qt::ISODate),
                      QStringLiteral("2023-01-01"));
            ed->M_DescricaoCompleta->setPlainText(QString(300, QLatin1Char('x')));
            EXPECT_EQ(Campo(linha, "DES_COMPLEMENTAR_IF")->AsString().size(), 255);
            ed->BB_Confirmar()->click();
            ASSERT_TRUE(ed->isVisible()) << UltimaMensagem().toStdString();
            // The further row opened by "Auto Incluir" takes the key too.
            EXPECT_EQ(linha->State(), dsInsert);
            EXPECT_EQ(Campo(linha, "COD_FDOCTO_FISCAL")->AsInteger(),
                      documento_->cod_fdocto_fiscal);
            EXPECT_EQ(Campo(linha, "COD_FPARTICIPANTE")->AsString(), QStringLiteral("P01"));
            ASSERT_TRUE(Escolher(ed->LC_InformacaoComplementar, QStringLiteral("Diferimento"),
                                 QStringLiteral("novo")));
            EXPECT_EQ(Campo(linha, "DTA_VIGENCIA_IF")->AsDate().toString(Qt::ISODate),
                      QStringLiteral("2024-01-01"));
            ed->CB_AutoIncluir()->setChecked(false);
            ed->BB_Confirmar()->click();
            EXPECT_FALSE(ed->isVisible()) << UltimaMensagem().toStdString();
        },
        [&] { grade->TB_Incluir()->click(); });
    ASSERT_TRUE(visto);

    TClientDataSet* ds = lista->DataSetControle();
    ASSERT_EQ(ds->RecordCount(), 2);
    QStringList descricoes;
    for (ds->First(); !ds->Eof(); ds->Next())
        descricoes << Campo(ds, "DES_RESUMIDA_IF")->AsString();
    EXPECT_EQ(descricoes.filter(QStringLiteral("antigo"), Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(descricoes.filter(QStringLiteral("novo"), Qt::CaseInsensitive).size(), 1);

    // Altering either row, the combo shows the validity the row refers to.
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QString descricao = Campo(ds, "DES_RESUMIDA_IF")->AsString();
        const bool alterado = NoEditor<TF_CadDoctoFiscalInfCompl>(
            [&](TF_CadDoctoFiscalInfCompl* ed) {
                EXPECT_EQ(ed->LC_InformacaoComplementar->currentText(), descricao);
                ed->BB_Fechar()->click();
            },
            [&] { grade->TB_Alterar()->click(); });
        ASSERT_TRUE(alterado);
    }

    documento_->Incluir();
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat(cod_informacao_fiscal, ' ', "
                                   "dta_vigencia_if), ',' order by dta_vigencia_if) from "
                                   "tab_fdocto_fiscal_inf_compl")),
              QStringLiteral("7 2023-01-01,7 2024-01-01"));
}

TEST_F(CadDoctoComplementos, AnEmptyProcessIsAnAlertAndTheEditorStaysOpen) {
    TListaFilhos* lista = documento_->ListaProcessoReferenciado();
    TF_FrameBase* grade =
        Grade<TF_CadDoctoFiscalProcRef>(lista, &Tdoctofiscalprocref::staticMetaObject);
    const bool visto = NoEditor<TF_CadDoctoFiscalProcRef>(
        [&](TF_CadDoctoFiscalProcRef* ed) {
            ed->BB_Confirmar()->click();
            ASSERT_TRUE(ed->isVisible());
            ASSERT_FALSE(msg_->Mensagens().isEmpty());
            EXPECT_EQ(msg_->Mensagens().last().Tipo, tmpAlerta);
            EXPECT_TRUE(UltimaMensagem().contains(
                QStringLiteral("O Processo Referenciado deve ser informado!")))
                << UltimaMensagem().toStdString();
            ASSERT_TRUE(Escolher(ed->LC_ProcessoReferenciado, QStringLiteral("0001"),
                                 QStringLiteral("Judicial")));
            ed->BB_Confirmar()->click();
            EXPECT_FALSE(ed->isVisible()) << UltimaMensagem().toStdString();
        },
        [&] { grade->TB_Incluir()->click(); });
    ASSERT_TRUE(visto);
    TClientDataSet* ds = lista->DataSetControle();
    ASSERT_EQ(ds->RecordCount(), 1);
    ds->First();
    EXPECT_EQ(Campo(ds, "IDT_PROCESSO_REF")->AsInteger(), 901);
    EXPECT_EQ(Campo(ds, "DES_PROCREF")->AsString(),
              QStringLiteral("0001234-56 [Judicial] Credito de ICMS"));
    EXPECT_EQ(Campo(ds, "CHV_ESCRITA")->AsInteger(), 202403);
}

}  // namespace
