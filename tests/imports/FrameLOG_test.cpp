// The integration-log frame, headless over the data module's connection: its covers and buttons
// with and without logs, the source-system filter, the deletion of one log date of one source
// system and its refusals, and the editor's and the confirmations' way out.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "ProgramaBanco.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBMemoVorstal.h"
#include "U_DM_Dados.h"
#include "U_EditaLog.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_Field.h"
#include "U_FrameLogIntegracao.h"
#include "U_MensagemRoteirizada.h"
#include "U_RegistroImportacoes.h"

namespace {

// Exercises the log frame against database rows the tests insert themselves. SetUp opens the data
// module, prepares the log tables, clears the taxpayer's rows and logs in; Logs or Log then adds
// rows, and Frame builds the frame over them. Rows and login must be in place before Frame,
// because ConfigurarFrame does the first load. Results are checked on both sides: Indice and
// CDS_Dados for what the frame lists, Linhas and Valor for what the tables hold.
const QString kFrmContribuinte = QStringLiteral("82333444000105");
const QString kFrmSemLogs = QStringLiteral("Ultimo processamento concluído com SUCESSO.");

class FrameLOG : public ::testing::Test {
  protected:
    void SetUp() override {
        RegistrarClassesImportacoes();
        programa_ = std::make_unique<TProgramaBanco>();
        ASSERT_TRUE(programa_->AbrirDataModule());
        c_ = DM_Dados->ConexaoServidor();
        // Runs before Limpar, whose deletes need the tlg_ tables to exist.
        TEspelhamentoLogLedravon(c_, kFrmContribuinte).CriarLogTodas();
        Limpar();
        // User 2 is the ordinary user of these tests; the administrator's test logs in again as
        // user 1.
        Logar(QStringLiteral("2"));
        // trmConfirmar is the answer given when a test scripts none, so a click on delete goes
        // ahead unless the test says otherwise.
        msg_ = std::make_unique<TMensagemRoteirizada>(trmConfirmar);
    }
    // The frame goes first because it works over c_, and the program last because Limpar still
    // needs the connection that its data module provides.
    void TearDown() override {
        frame_.reset();
        msg_.reset();
        Limpar();
        programa_.reset();
    }
    void Logar(const QString& usuario) {
        programa_->Logar(kFrmContribuinte, kFrmContribuinte, usuario);
    }
    void SQL(const QString& s) {
        c_->ExecutarSQL(s);
        c_->CommitTransaction();
    }
    // Returns the first field of the first row. The queries passed here are aggregates, which give
    // one row even when nothing matches.
    QString Valor(const QString& s) {
        TClientDataSet ds;
        c_->AbrirSQL(s, ds);
        return ds.Fields(0)->AsString();
    }
    void Limpar() {
        for (const char* t : {"tlg_funidade", "tlg_fproduto"})
            SQL(QStringLiteral("DELETE FROM %1 WHERE cod_fcontribuinte = '%2'")
                    .arg(QLatin1String(t), kFrmContribuinte));
    }
    // One log row of a mirror.
    void Log(const char* tabela, const char* codigo, const char* sistema, const char* data) {
        // Only tlg_funidade gets the unit columns; another table name is treated as the product
        // mirror.
        const bool unidade = QLatin1String(tabela) == QLatin1String("tlg_funidade");
        // The multi-argument arg fills all places in one pass, and %5 serves twice: code UN also
        // gives the description "Descrição UN". Taking log_id from the sequence keeps the rows in
        // insertion order for queries that sort by it.
        SQL(QStringLiteral("INSERT INTO %1 (cod_fcontribuinte, %2, %3, cod_fsistema, log_id, "
                           "log_data, log_msg, log_linha_arquivo) VALUES ('%4', '%5', 'Descrição "
                           "%5', '%6', nextval('seq_flog'), DATE '%7', 'rejeitado', 3)")
                .arg(QLatin1String(tabela),
                     unidade ? QStringLiteral("cod_funidade") : QStringLiteral("cod_fproduto"),
                     unidade ? QStringLiteral("des_unidade") : QStringLiteral("des_produto"),
                     kFrmContribuinte, QLatin1String(codigo), QLatin1String(sistema),
                     QLatin1String(data)));
    }
    // ERP rows of two dates in two mirrors and XML rows of the first date.
    void Logs() {
        Log("tlg_funidade", "UN", "TARQUELO01", "2020-02-29");
        Log("tlg_fproduto", "P1", "TARQUELO01", "2020-02-29");
        Log("tlg_funidade", "KG", "TARQUELO01", "2020-03-31");
        // The two trailing blanks bring the code to ten characters, the length of TARQUELO01; the
        // comparisons in the tests keep them.
        Log("tlg_funidade", "CX", "VOLMERIK  ", "2020-02-29");
    }
    int Linhas(const char* tabela, const QString& condicao = QStringLiteral("1 = 1")) {
        return Valor(QStringLiteral("SELECT count(*) FROM %1 WHERE cod_fcontribuinte = '%2' AND %3")
                         .arg(QLatin1String(tabela), kFrmContribuinte, condicao))
            .toInt();
    }
    // Sets the filter before ConfigurarFrame so that the first load already uses it. The reference
    // returned is valid until the next call or TearDown, since frame_ owns the object.
    TFM_FrameLOG& Frame(int filtro = 0) {
        frame_ = std::make_unique<TFM_FrameLOG>();
        frame_->resize(1000, 700);
        frame_->SetItemIndexFiltro(filtro);
        frame_->show();
        frame_->ConfigurarFrame(c_, kFrmContribuinte, kFrmContribuinte);
        return *frame_;
    }
    // The index rows as "system|log_des".
    QStringList Indice() {
        QStringList r;
        TClientDataSet* ds = frame_->CDS_Logs();
        if (!ds->Active())
            return r;
        for (ds->First(); !ds->Eof(); ds->Next())
            r << ds->FieldByName(QStringLiteral("COD_FSISTEMA"))->AsString() + QLatin1Char('|') +
                     ds->FieldByName(QStringLiteral("LOG_DES"))->AsString();
        // Goes back to the first group, because the current index row decides which details are
        // shown and which group a delete click takes.
        ds->First();
        return r;
    }
    QStringList Textos() const {
        QStringList l;
        for (const auto& m : msg_->Mensagens())
            l << m.Texto;
        return l;
    }

    std::unique_ptr<TProgramaBanco> programa_;
    // Not owned: it belongs to the data module and is usable only while programa_ lives.
    TConexaoServidor* c_ = nullptr;
    std::unique_ptr<TMensagemRoteirizada> msg_;
    std::unique_ptr<TFM_FrameLOG> frame_;
};

}  // namespace

TEST_F(FrameLOG, WithoutLogsTheCoversShowAndTheButtonsAreDisabled) {
    Log("tlg_funidade", "CX", "VOLMERIK  ", "2020-02-29");  // hidden by the default filter
    TFM_FrameLOG& f = Frame();
    EXPECT_FALSE(f.pnlCortinaCab->isHidden());
    EXPECT_FALSE(f.pnlCortinaDet->isHidden());
    EXPECT_TRUE(f.pnlMensagem->isHidden());
    for (QToolButton* b : {f.tbtLimpaLOG, f.tbtEditarLOG, f.tbtReprocessarLOG})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(f.PontoProc(), kFrmSemLogs);
    EXPECT_EQ(f.Status(), QStringLiteral("Status ()"));
    EXPECT_FALSE(f.tmrPrincipal->isActive());
    EXPECT_EQ(f.tmrPrincipal->interval(), 5000);
}

TEST_F(FrameLOG, TheFilterSeparatesTheXmlCaptureGroups) {
    Logs();
    TFM_FrameLOG& f = Frame();
    // Dates come before mirrors in this order: units and products of 2020-02-29, then units of
    // 2020-03-31.
    EXPECT_EQ(Indice(), (QStringList{QStringLiteral("TARQUELO01|Unidades de Medida"),
                                     QStringLiteral("TARQUELO01|Produtos"),
                                     QStringLiteral("TARQUELO01|Unidades de Medida")}));
    EXPECT_TRUE(f.pnlCortinaCab->isHidden());
    EXPECT_FALSE(f.pnlMensagem->isHidden());
    EXPECT_TRUE(f.tbtReprocessarLOG->isEnabled());
    EXPECT_EQ(f.PontoProc(), QStringLiteral("Existem LOG's de Processamento"));
    // The first group's rows, with their message.
    // Its rows are those of its mirror and date, of every system.
    EXPECT_EQ(f.CDS_Dados()->RecordCount(), 2);
    // The two detail rows are UN and CX, which share the mirror and date; KG is of the later date.
    // CX appears here although the filter keeps its system out of the index.
    EXPECT_EQ(f.CDS_Dados()->FieldByName(QStringLiteral("COD_FUNIDADE"))->AsString(),
              QStringLiteral("UN"));
    EXPECT_EQ(f.dbmMensagem->toPlainText(), QStringLiteral("rejeitado"));
    f.SetItemIndexFiltro(1);
    f.ExibeLogs();
    EXPECT_EQ(Indice(), QStringList{QStringLiteral("VOLMERIK  |Unidades de Medida")});
}

TEST_F(FrameLOG, DeletingRemovesThatSystemsDateFromEveryMirror) {
    Logs();
    TFM_FrameLOG& f = Frame();
    // The current group is TARQUELO01 on 2020-02-29, so UN goes and P1 goes with it from the other
    // mirror. KG stays for its date and CX for its system.
    f.tbtLimpaLOG->click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "Todos os registros que se encontram no LOG, serão excluidos: Confirma "
                            "operação?")});
    EXPECT_EQ(Linhas("tlg_fproduto"), 0);
    EXPECT_EQ(Linhas("tlg_funidade", QStringLiteral("cod_fsistema = 'TARQUELO01'")), 1);
    EXPECT_EQ(Linhas("tlg_funidade", QStringLiteral("cod_fsistema = 'VOLMERIK  '")), 1);
    EXPECT_EQ(Indice(), QStringList{QStringLiteral("TARQUELO01|Unidades de Medida")});
    EXPECT_EQ(f.ItemIndexFiltro(), 0);
}

TEST_F(FrameLOG, TheAdministratorsDeletionLeavesTheFilterOnTheXmlCapture) {
    Logs();
    Logar(QStringLiteral("1"));
    TFM_FrameLOG& f = Frame();
    f.tbtLimpaLOG->click();
    // The same click leaves the filter at 0 for user 2; for user 1 it moves to 1, so the list then
    // shows the remaining XML row.
    EXPECT_EQ(f.ItemIndexFiltro(), 1);
    EXPECT_EQ(Linhas("tlg_fproduto"), 0);
    EXPECT_EQ(Indice(), QStringList{QStringLiteral("VOLMERIK  |Unidades de Medida")});
}

TEST_F(FrameLOG, AnXmlGroupIsNotDeletedUnderTheOtherSystemsFilter) {
    Logs();
    TFM_FrameLOG& f = Frame(1);
    ASSERT_EQ(Indice(), QStringList{QStringLiteral("VOLMERIK  |Unidades de Medida")});
    // Changes the filter without calling ExibeLogs, so the XML group is still the current one when
    // delete is clicked.
    f.SetItemIndexFiltro(0);
    msg_->Limpar();
    f.tbtLimpaLOG->click();
    // The refusal comes after the confirmation, hence two messages, the error being the second.
    ASSERT_EQ(Textos().size(), 2);
    EXPECT_EQ(Textos()[1],
              QStringLiteral("O(s) documento(s) que tentou limpar são Provenientes da Integração "
                             "do NFE/XML. - >> Limpeza de Logs não permitida! <<"));
    EXPECT_EQ(msg_->Mensagens()[1].Tipo, tmpErro);
    EXPECT_EQ(Linhas("tlg_funidade") + Linhas("tlg_fproduto"), 4);
    // A delete button whose Tag is not 0 lets it go.
    f.tbtLimpaLOG->setProperty("Tag", 1);
    f.tbtLimpaLOG->click();
    EXPECT_EQ(Linhas("tlg_funidade", QStringLiteral("cod_fsistema = 'VOLMERIK  '")), 0);
    EXPECT_EQ(Linhas("tlg_funidade") + Linhas("tlg_fproduto"), 3);
}

TEST_F(FrameLOG, DecliningOrCancellingChangesNoRow) {
    Logs();
    TFM_FrameLOG& f = Frame();
    // The answers are used in order: the first cancels the deletion, the second the reprocessing.
    msg_->Roteirizar({trmCancelar, trmCancelar});
    f.tbtLimpaLOG->click();
    f.tbtReprocessarLOG->click();
    EXPECT_EQ(Linhas("tlg_funidade") + Linhas("tlg_fproduto"), 4);
    EXPECT_TRUE(f.tbtReprocessarLOG->isEnabled());

    // An edited row is marked; the editor's Cancel stores nothing.
    TClientDataSet* dados = f.CDS_Dados();
    // The edit stays in the dataset: the posted row shows S there, while the query at the end
    // still finds N and the old description in the table.
    dados->Edit();
    dados->FieldByName(QStringLiteral("DES_UNIDADE"))->SetAsString(QStringLiteral("Outra"));
    dados->Post();
    EXPECT_EQ(dados->FieldByName(QStringLiteral("FLG_EDICAO_LOG"))->AsString(),
              QStringLiteral("S"));
    bool fechou = false;
    // Must be armed before the click, which does not return while the modal editor is open; the
    // timer fires inside the editor's own event loop and closes it.
    QTimer::singleShot(0, [&fechou] {
        if (auto* e = qobject_cast<TF_EditaLog*>(QApplication::activeModalWidget())) {
            e->BB_Fechar()->click();
            fechou = true;
        }
    });
    f.tbtEditarLOG->click();
    EXPECT_TRUE(fechou);
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(des_unidade || '/' || "
                                   "coalesce(flg_edicao_log, ''), ',' ORDER BY log_id) FROM "
                                   "tlg_funidade WHERE cod_fcontribuinte = '%1'")
                        .arg(kFrmContribuinte)),
              QStringLiteral("Descrição UN/N,Descrição KG/N,Descrição CX/N"));
    EXPECT_EQ(Indice().size(), 3);  // reloaded
}
