// The child-row editor and the embedded child grid, and saving a parent with its children.

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "EditorFilhoTeste.h"
#include "TesteCadastro.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_FrameBase.h"
#include "U_ListaFilhos.h"
#include "U_VorstalException.h"

namespace {

// Tests the editing of child rows, through the modal editor and the grid embedded in the parent's
// window, and the save that stores parent and children together. Abrir opens the parent window and
// keeps it in janela_; Itens gives the dataset of its child list, where the edits made by the
// editor, the frame or the test itself show up. A test hands NoEditor the action that opens the
// editor and the steps to take inside it. Child rows stay in memory until the parent is saved with
// BB_Gravar. TearDown deletes the window before the base fixture goes.
class CadastroFilhoBase : public TesteCadastroBase {
  protected:
    void TearDown() override {
        delete janela_.data();
        TesteCadastroBase::TearDown();
    }
    TF_CadPaiTeste* Abrir() {
        janela_ = AbrirJanela();
        return janela_;
    }
    TClientDataSet* Itens() const { return janela_->Pai()->Itens()->DataSetControle(); }

    // Runs `acao` on the child editor once it is shown modally; whether it was seen
    // (EditorFilhoTeste).
    static bool NoEditor(const std::function<void(TF_CadItemTeste*)>& acao,
                         const std::function<void()>& abrir) {
        return EditorFilhoTeste::NoEditor<TF_CadItemTeste>(acao, abrir);
    }
    QPointer<TF_CadPaiTeste> janela_;
};

class CadastroFilho : public CadastroFilhoBase {};
class CadastroPaiFilhoGravacao : public CadastroFilhoBase {};

TEST_F(CadastroFilho, AutoIncluirKeepsTheEditorOpenOnANewRowWithItsKeys) {
    TF_CadPaiTeste* f = Abrir();
    f->BB_Incluir()->click();
    // The parent's key is already assigned on inclusion, before any save, so the child rows can
    // carry it.
    const qint64 pai = f->CDS_Dados()->FieldByName(QStringLiteral("COD_TCADPAI"))->AsInteger();
    ASSERT_GT(pai, 0);

    // What the editor holds has to be copied out while it is open, because the new row is
    // discarded before NoEditor returns. The keys start at -1, which fails the checks below if the
    // copy never happens.
    bool abertoDepois = false;
    qint64 chaveNova = -1, seqNova = -1;
    int estadoNovo = -1;
    const bool visto = NoEditor(
        [&](TF_CadItemTeste* ed) {
            EXPECT_TRUE(ed->G_Opcoes()->isVisibleTo(ed));
            EXPECT_EQ(ed->IndiceStatus(), 0);
            TClientDataSet* ds = ed->DataSetFilho();
            EXPECT_EQ(ds->FieldByName(QStringLiteral("COD_TCADPAI"))->AsInteger(), pai)
                << "the key typed on the window reaches the parent object first";
            ed->CB_AutoIncluir()->setChecked(true);
            ds->FieldByName(QStringLiteral("DES_ITEM"))->SetAsString(QStringLiteral("PRIMEIRO"));
            // With the box checked, Confirmar posts PRIMEIRO and at once starts another row in the
            // same editor.
            ed->BB_Confirmar()->click();
            abertoDepois = ed->isVisible();
            estadoNovo = ds->State();
            chaveNova = ds->FieldByName(QStringLiteral("COD_TCADPAI"))->AsInteger();
            seqNova = ds->FieldByName(QStringLiteral("NUM_SEQ"))->AsInteger();
            ed->BB_Fechar()->click();  // the fresh row goes away
        },
        [&] { f->FM_Itens->TB_Incluir()->click(); });
    ASSERT_TRUE(visto);
    EXPECT_TRUE(abertoDepois);
    EXPECT_EQ(estadoNovo, dsInsert);
    EXPECT_EQ(chaveNova, pai);
    EXPECT_GT(seqNova, 0);
    EXPECT_EQ(TF_CadItemTeste::Mostrados, 2);
    // PRIMEIRO alone remains: Fechar drops the fresh row that was never confirmed.
    ASSERT_EQ(Itens()->RecordCount(), 1);
    Itens()->First();
    EXPECT_EQ(Itens()->FieldByName(QStringLiteral("DES_ITEM"))->AsString(),
              QStringLiteral("PRIMEIRO"));
    EXPECT_EQ(Itens()->State(), dsBrowse);
}

TEST_F(CadastroFilho, FecharOnAnAlteredRowRestoresItsValuesAndStatus) {
    SQL(
        QStringLiteral("INSERT INTO tab_tcadpai (cod_tcadpai, des_tcadpai) VALUES (10, 'PAI');"
                       "INSERT INTO tab_tcadfilho (cod_tcadpai, num_seq, des_item) VALUES "
                       "(10, 1, 'ORIGINAL');"));
    TF_CadPaiTeste* f = Abrir();
    f->BB_Alterar()->click();
    ASSERT_EQ(Itens()->RecordCount(), 1);
    const bool visto = NoEditor(
        [&](TF_CadItemTeste* ed) {
            EXPECT_FALSE(ed->G_Opcoes()->isVisibleTo(ed))
                << "no automatic inclusion in an alteration";
            EXPECT_TRUE(ed->E_Item->isEnabled());
            EXPECT_EQ(ed->IndiceStatus(), 1);
            ed->DataSetFilho()
                ->FieldByName(QStringLiteral("DES_ITEM"))
                ->SetAsString(QStringLiteral("MUDOU"));
            ed->BB_Fechar()->click();
        },
        [&] { f->FM_Itens->TB_Alterar()->click(); });
    ASSERT_TRUE(visto);
    EXPECT_EQ(Itens()->FieldByName(QStringLiteral("DES_ITEM"))->AsString(),
              QStringLiteral("ORIGINAL"));
    // The status columns must go back too; otherwise a row left as it was would still carry the
    // mark of an alteration.
    EXPECT_EQ(Itens()->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"))->AsString(),
              QStringLiteral("L"));
    EXPECT_EQ(Itens()->FieldByName(QStringLiteral("FLG_IMG_STATUS_MANUTENCAO"))->AsInteger(), 3);
}

TEST_F(CadastroFilho, ARowFailingItsPreValidationIsNotPostedAndTheEditorStaysOpen) {
    TF_CadPaiTeste* f = Abrir();
    f->BB_Incluir()->click();
    bool aberto = false;
    int estado = -1;
    const bool visto = NoEditor(
        [&](TF_CadItemTeste* ed) {
            ed->BB_Confirmar()->click();
            aberto = ed->isVisible();
            estado = ed->DataSetFilho()->State();
            // The editor is modal, so the steps must close it themselves; this also drops the
            // unposted row, which is why the list ends empty.
            ed->BB_Fechar()->click();
        },
        [&] { f->FM_Itens->TB_Incluir()->click(); });
    ASSERT_TRUE(visto);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(estado, dsInsert);
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    EXPECT_EQ(msg_->Mensagens().first().Tipo, tmpAlerta);
    EXPECT_EQ(msg_->Mensagens().first().Texto, QStringLiteral("O Item deve ser informado!"));
    EXPECT_EQ(Itens()->RecordCount(), 0);
}

TEST_F(CadastroFilho, ButtonsOnAnEmptyListDoNothingAndUnsavedRowsStay) {
    TF_CadPaiTeste* f = Abrir();
    f->BB_Incluir()->click();
    ASSERT_EQ(Itens()->RecordCount(), 0);
    // No editor should open for these clicks. The first function is there to close one that opens
    // anyway, so that the test fails instead of waiting on a modal window.
    const bool visto = NoEditor([](TF_CadItemTeste* ed) { ed->BB_Fechar()->click(); },
                                [&] {
                                    f->FM_Itens->TB_Alterar()->click();
                                    f->FM_Itens->TB_Excluir()->click();
                                    f->FM_Itens->TB_Limpar()->click();
                                    f->FM_Itens->DBG_FilhoDblClick();
                                });
    EXPECT_FALSE(visto);
    EXPECT_EQ(Itens()->RecordCount(), 0);
    EXPECT_TRUE(msg_->Mensagens().isEmpty());

    // A row typed but not saved survives AtualizarFrame.
    TListaFilhos* lista = f->Pai()->Itens();
    // IncluirFilho is called on the list itself, so the row is typed without the editor and exists
    // in memory alone.
    lista->IncluirFilho();
    Itens()->FieldByName(QStringLiteral("NUM_SEQ"))->SetAsInteger(1);
    Itens()->FieldByName(QStringLiteral("DES_ITEM"))->SetAsString(QStringLiteral("EM MEMORIA"));
    Itens()->Post();
    f->FM_Itens->AtualizarFrame();
    ASSERT_EQ(Itens()->RecordCount(), 1);
    EXPECT_EQ(Itens()->FieldByName(QStringLiteral("DES_ITEM"))->AsString(),
              QStringLiteral("EM MEMORIA"));
    EXPECT_EQ(Itens()->FieldByName(QStringLiteral("DES_ITEM"))->DisplayLabel(),
              QStringLiteral("Item"));

    // Excluir and Limpar on rows.
    f->FM_Itens->TB_Excluir()->click();
    EXPECT_EQ(Itens()->RecordCount(), 0) << "a row never stored just goes";
}

TEST_F(CadastroFilho, AFrameMissingItsSetUpNamesWhatIsMissing) {
    TF_CadPaiTeste* f = Abrir();
    // The frame checks its settings in a fixed order and names the first one missing: with nothing
    // set it asks for ListaFilhos, with the list set for ObjetoNegocioPai, and with both set for
    // ClasseObjetoFilho.
    TF_FrameBase frame;
    const QString texto =
        QStringLiteral("Atenção Programador: O Atributo (%1) é de preenchimento obrigatório.");
    auto mensagem = [&] {
        try {
            frame.AtualizarFrame();
        } catch (const EVorstalError& e) {
            return e.Message;
        }
        return QString();
    };
    EXPECT_EQ(mensagem(), texto.arg(QStringLiteral("ListaFilhos")));
    frame.SetListaFilhos(f->Pai()->Itens());
    EXPECT_EQ(mensagem(), texto.arg(QStringLiteral("ObjetoNegocioPai")));
    frame.SetObjetoNegocioPai(f->Pai());
    EXPECT_EQ(mensagem(), texto.arg(QStringLiteral("ClasseObjetoFilho")));
}

TEST_F(CadastroPaiFilhoGravacao, TheHeaderThenItsChildrenInOneTransaction) {
    // pais and filhos are the rows expected in the tables after the save: 1 and 2 when both
    // children are good, 0 and 0 when the second is "FALHA", since the header and the first child
    // must be undone with it.
    struct Caso {
        const char* nome;
        const char* segundo;
        int pais;
        int filhos;
    };
    for (const Caso& c :
         {Caso{"both rows good", "SEGUNDO", 1, 2}, Caso{"the second child fails", "FALHA", 0, 0}}) {
        SCOPED_TRACE(c.nome);
        // Tables and messages are emptied on both passes, so the counts and the last message
        // belong to this pass.
        SQL(QStringLiteral("TRUNCATE tab_tcadfilho, tab_tcadpai;"));
        msg_->Limpar();
        TF_CadPaiTeste* f = Abrir();
        f->BB_Incluir()->click();
        f->CDS_Dados()
            ->FieldByName(QStringLiteral("DES_TCADPAI"))
            ->SetAsString(QStringLiteral("CABECALHO"));
        TListaFilhos* lista = f->Pai()->Itens();
        int seq = 0;
        for (const QString& item : {QStringLiteral("PRIMEIRO"), QString::fromUtf8(c.segundo)}) {
            lista->IncluirFilho();
            Itens()->FieldByName(QStringLiteral("NUM_SEQ"))->SetAsInteger(++seq);
            Itens()->FieldByName(QStringLiteral("DES_ITEM"))->SetAsString(item);
            // Post ends the edit in memory; the tables are written by BB_Gravar after the loop.
            Itens()->Post();
        }
        f->BB_Gravar()->click();
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_tcadpai")).toInt(), c.pais);
        // The join counts children whose header was stored; comparing it and the plain count with
        // the same number shows that no child is left without its header.
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_tcadfilho f join tab_tcadpai p "
                                       "on p.cod_tcadpai = f.cod_tcadpai"))
                      .toInt(),
                  c.filhos);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_tcadfilho")).toInt(), c.filhos);
        EXPECT_FALSE(DM_Dados->ConexaoServidor()->InTransaction());
        if (c.pais == 0) {
            ASSERT_FALSE(msg_->Mensagens().isEmpty());
            EXPECT_EQ(msg_->Mensagens().last().Tipo, tmpErro);
            EXPECT_EQ(f->TipoOperacao(), toInclusao) << "the record stays on screen";
        }
        // Deleting the window nulls janela_, so the next pass opens a new one and TearDown has
        // nothing left to delete.
        delete f;
    }
}

}  // namespace
