// The integration-log editor over the units' mirror: re-saving the edited rows, a failing row,
// the caller's dataset afterwards and the export.

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "BancoEsquemaTeste.h"
#include "PastaTemporaria.h"
#include "TesteBanco.h"
#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_EditaLog.h"
#include "U_EspelhamentoLog.h"
#include "U_MensagemRoteirizada.h"
#include "U_RegistroClassesLog.h"
#include "U_SessaoPq.h"

// The units of measure, as the editor's layout 101 needs them.
class TUnidadeLogTeste : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_funidade MEMBER cod_funidade)
    Q_PROPERTY(QString des_funidade MEMBER des_funidade)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
  public:
    // The constructor is invokable because Qt's meta-object system can create an object only
    // through constructors marked this way. The columns are exposed as properties under their own
    // names for the same reason: they can be reached by name.
    Q_INVOKABLE explicit TUnidadeLogTeste(TConexaoServidor* c, QObject* parent = nullptr)
        : TClasseNegocio(c, parent) {}
    // Names the base table; the rows under edit live in its mirror, tlg_funidade.
    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_funidade"); }
    QString cod_fcontribuinte;
    QString cod_funidade;
    QString des_funidade;
    QString cod_fsistema;
};

namespace {

const QString kEsquema = QStringLiteral("teste_edita_log");

// Each test gets a schema of its own with the units table, its mirror and three mirror rows. The
// dataset ds_ plays the caller's part: it is lent to the editor by pointer and outlives the
// window, so its state afterwards can be checked.
class EditaLog : public ::testing::Test {
  protected:
    void SetUp() override {
        // The schema is dropped first in case an interrupted run left it behind, since create
        // schema would fail on an existing one.
        TesteBanco::Executar(
            QStringLiteral("drop schema if exists %1 cascade; create schema %1; set search_path "
                           "= %1; create table tab_funidade (cod_fcontribuinte varchar(14) not "
                           "null, cod_funidade varchar(6) not null, des_funidade varchar(60), "
                           "cod_fsistema varchar(10))")
                .arg(kEsquema));
        c_ = BancoEsquemaTeste::NovaConexao(kEsquema);
        // The mirror is built from the base table, so that table must exist already, and the
        // insert below needs the mirror.
        TEspelhamentoLog(c_.get()).CriarLog(QStringLiteral("TAB_FUNIDADE"));
        // The values follow the column order listed in kTodas: four columns of the unit, then log
        // id, date, message, source line and edit flag. The log ids are 1 to 3, and the flag
        // starts as 'N', not edited.
        BancoEsquemaTeste::Executar(
            *c_,
            "insert into tlg_funidade values "
            "('T', 'UN', 'Unidade', 'LEDRAVON01', 1, '01/03/2024', 'sem descrição', 4, 'N'),"
            "('T', 'KG', 'Quilo', 'LEDRAVON01', 2, '01/03/2024', 'erro', 5, 'N'),"
            "('T', 'CX', 'Caixa', 'LEDRAVON01', 3, '01/03/2024', 'erro', 6, 'N')");
        // The number 101 links the layout to its class. The registry outlives the test, which is
        // why TearDown removes the entry.
        RegistroClassesLog::RegistrarClasse<TUnidadeLogTeste>(101);
        c_->AbrirSQL(QStringLiteral("select * from tlg_funidade order by log_id"), ds_);
    }
    void TearDown() override {
        RegistroClassesLog::Remover(101);
        // The connection is released before another session drops the schema, so it holds no lock
        // that the drop would have to wait for.
        c_.reset();
        TesteBanco::Executar(QStringLiteral("drop schema if exists %1 cascade").arg(kEsquema));
    }

    // Changes the description of the row with that log_id, marking it as edited or not.
    void Editar(int logId, const QString& descricao, bool marcar) {
        // A failed assertion leaves this helper only and the calling test goes on, but the failure
        // is still recorded.
        ASSERT_TRUE(ds_.Locate(QStringLiteral("LOG_ID"), logId));
        ds_.Edit();
        ds_.FieldByName(QStringLiteral("DES_FUNIDADE"))->SetAsString(descricao);
        // The edit flag decides what OK saves. Without it the change stays in the dataset alone.
        if (marcar)
            ds_.FieldByName(QStringLiteral("FLG_EDICAO_LOG"))->SetAsString(QStringLiteral("S"));
        ds_.Post();
    }
    // The mirror's descriptions, read by another session.
    static QStringList Gravado() {
        // A session of its own sees committed data only, so a change that was left in the dataset
        // or in an open transaction does not show up here.
        TSessaoPq s(TesteBanco::ConnInfo());
        return s.Linhas(QStringLiteral("select des_funidade from %1.tlg_funidade order by log_id")
                            .arg(kEsquema));
    }
    // Field names are put in lower case so that they can be compared with the lists in this file
    // whatever case the dataset uses.
    QStringList Visiveis() {
        QStringList r;
        for (int i = 0; i < ds_.FieldCount(); ++i)
            if (ds_.Fields(i)->Visible())
                r << ds_.Fields(i)->FieldName().toLower();
        return r;
    }

    std::unique_ptr<TConexaoServidor> c_;
    TClientDataSet ds_;
};

// The mirror's columns in order. Finding them all visible after the window has finished proves
// that the columns it hid were shown again.
const QStringList kTodas = {
    "cod_fcontribuinte", "cod_funidade", "des_funidade",      "cod_fsistema",  "log_id",
    "log_data",          "log_msg",      "log_linha_arquivo", "flg_edicao_log"};

TEST_F(EditaLog, OkResavesTheMarkedRowsOnly) {
    TF_EditaLog janela(nullptr, &ds_, c_.get(), 101, QStringLiteral("Unidades de Medida"));
    janela.show();
    EXPECT_EQ(janela.windowTitle(),
              QStringLiteral("Editando registros no LOG de Unidades de Medida"));
    // The editor hides the five log columns, edit flag included, by changing the caller's own
    // fields.
    EXPECT_EQ(Visiveis(),
              (QStringList{"cod_fcontribuinte", "cod_funidade", "des_funidade", "cod_fsistema"}));
    Editar(1, QStringLiteral("Unidade Nova"), true);
    // Row 2 is changed but not marked, so its old text "Quilo" must survive in the mirror.
    Editar(2, QStringLiteral("Quilo Novo"), false);
    Editar(3, QStringLiteral("Caixa Nova"), true);
    TMensagemRoteirizada msg;
    janela.BB_OK()->click();
    EXPECT_TRUE(msg.Mensagens().isEmpty());
    EXPECT_EQ(Gravado(), (QStringList{"Unidade Nova", "Quilo", "Caixa Nova"}));
    EXPECT_FALSE(janela.isVisible());
    // The window reports Rejected even after OK, so a caller cannot tell from the result whether
    // anything was saved.
    EXPECT_EQ(janela.result(), int(QDialog::Rejected));
    // The dataset must come back unfiltered, with its three rows and not just the two that were
    // marked.
    EXPECT_FALSE(ds_.Filtered());
    EXPECT_EQ(ds_.RecordCount(), 3);
    EXPECT_EQ(Visiveis(), kTodas);
}

TEST_F(EditaLog, AFailingRowIsListedAndTheOthersAreSaved) {
    // The constraint makes the server refuse one particular text, so the first marked row fails
    // while the later one is valid.
    BancoEsquemaTeste::Executar(
        *c_, "alter table tlg_funidade add constraint ck_teste check (des_funidade <> 'Ruim')");
    TF_EditaLog janela(nullptr, &ds_, c_.get(), 101, QStringLiteral("Unidades de Medida"));
    janela.show();
    Editar(1, QStringLiteral("Ruim"), true);
    Editar(3, QStringLiteral("Caixa Nova"), true);
    TMensagemRoteirizada msg;
    janela.BB_OK()->click();
    ASSERT_EQ(msg.Mensagens().size(), 1);
    EXPECT_EQ(msg.Mensagens()[0].Tipo, tmpErro);
    // The failed row is named by its number in the details of a single message; row 3, which was
    // saved, must not be mentioned.
    EXPECT_TRUE(msg.Mensagens()[0].Detalhe.startsWith(QStringLiteral("Registro 1: ")))
        << msg.Mensagens()[0].Detalhe.toStdString();
    EXPECT_FALSE(msg.Mensagens()[0].Detalhe.contains(QStringLiteral("Registro 3")));
    // The failure of row 1 neither stops the loop nor undoes row 3, and no transaction is left
    // open after it.
    EXPECT_EQ(Gravado(), (QStringList{"Unidade", "Quilo", "Caixa Nova"}));
    EXPECT_FALSE(c_->InTransaction());
    EXPECT_FALSE(ds_.Filtered());
    EXPECT_EQ(Visiveis(), kTodas);
}

TEST_F(EditaLog, CancelAndALayoutWithoutClassSaveNothing) {
    // The row is marked before either window opens, so both windows have something they could
    // save.
    Editar(1, QStringLiteral("Unidade Nova"), true);
    {
        TF_EditaLog janela(nullptr, &ds_, c_.get(), 101, QStringLiteral("Unidades de Medida"));
        janela.show();
        janela.BB_Fechar()->click();
        EXPECT_EQ(janela.result(), int(QDialog::Rejected));
        EXPECT_EQ(Visiveis(), kTodas);
    }
    {
        // No class is registered for layout 901 here. OK then closes the window and restores the
        // columns but saves nothing.
        TF_EditaLog janela(nullptr, &ds_, c_.get(), 901, QStringLiteral("Compl. Importação"));
        janela.show();
        janela.BB_OK()->click();
        EXPECT_FALSE(janela.isVisible());
        EXPECT_EQ(Visiveis(), kTodas);
    }
    EXPECT_EQ(Gravado(), (QStringList{"Unidade", "Quilo", "Caixa"}));
    EXPECT_EQ(ds_.FieldByName(QStringLiteral("DES_FUNIDADE"))->AsString(),
              QStringLiteral("Unidade Nova"))
        << "the caller's edits stay in its dataset";
}

TEST_F(EditaLog, ExportWritesTheRowsToTheProposedFile) {
    TF_EditaLog itens(nullptr, &ds_, c_.get(), 601, QStringLiteral("Itens Documentos Fiscais"));
    // The proposed name is the title with its blanks turned into underscores and ".txt" added.
    EXPECT_EQ(itens.edtArquivoLog()->text(), QStringLiteral("Itens_Documentos_Fiscais.txt"));

    PastaTemporaria pasta;
    TF_EditaLog janela(nullptr, &ds_, c_.get(), 101, QStringLiteral("Unidades de Medida"));
    janela.show();
    // The cursor is put on the second row so that the last check can tell a restored position from
    // one left at the start or the end.
    ds_.First();
    ds_.Next();
    // Just the folder is replaced; the file name stays as the window proposed it.
    janela.E_Caminho()->setText(pasta.Caminho());
    TMensagemRoteirizada msg;
    janela.RzBitBtn1()->click();
    EXPECT_TRUE(msg.Mensagens().isEmpty());
    QFile arquivo(pasta.Caminho() + QStringLiteral("Unidades_de_Medida.txt"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = arquivo.readAll().split('\n');
    // Four lines that each end in a line feed split into five pieces, the last one being what
    // follows the final line feed.
    ASSERT_EQ(linhas.size(), 5) << "header, three rows and the end of the last line";
    EXPECT_TRUE(linhas[0].startsWith("COD_FCONTRIBUINTE;COD_FUNIDADE;DES_FUNIDADE;"))
        << linhas[0].toStdString();
    // The fifth value is the log id, so the columns hidden on screen are exported as well.
    EXPECT_TRUE(linhas[1].startsWith("T;UN;Unidade;LEDRAVON01;1;")) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[3].startsWith("T;CX;Caixa;")) << linhas[3].toStdString();
    EXPECT_EQ(ds_.RecNo(), 2) << "the user's row comes back";
}

}  // namespace

#include "EditaLog_test.moc"
