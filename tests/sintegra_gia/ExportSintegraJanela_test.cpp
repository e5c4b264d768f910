// The SINTEGRA window offscreen, logged in as the fixture's taxpayer, with the message box
// scripted: one file per month or for the whole period, the refused period, a failing month,
// the folder chooser and typed folder, and the establishments whose record 10 needs care.

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "TesteSintegra.h"
#include "U_ComboVorstal.h"
#include "U_ExportSINTEGRA.h"
#include "U_MensagemRoteirizada.h"

using namespace TesteSintegraDados;

namespace {

const QString kSucesso = QStringLiteral("Processo Executado com Sucesso.");
const QString kFalha =
    QStringLiteral("Ocorreu um Problema Durante o Processamento do Arquivo SINTEGRA.");

// A file that can't be opened reads as empty, so tests check that there are lines before looking
// at fields.
QByteArray Ler(const QString& Caminho) {
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class ExportSintegraJanela : public TesteSintegra {
  protected:
    void SetUp() override { Abrir(kContribuinte); }
    // Starts everything over, so a test can call it again for another taxpayer or schema after
    // SetUp has already run. The old window and message box are dropped before the new login.
    void Abrir(const QString& Contribuinte, const QString& Esquema = QString()) {
        janela_.reset();
        msg_.reset();
        Entrar(Esquema);
        programa_->Logar(kContribuinte, Contribuinte, QStringLiteral("TESTE"));
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
        janela_.reset(TF_ProcessamentoPadrao::Criar<TF_ExportSINTEGRA>());
        // The unique_ptr owns the window. If closing it also deleted it, the pointer would free it
        // a second time.
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->resize(1000, 700);
        janela_->show();
        janela_->E_Caminho->setText(pasta_.Caminho());
        janela_->CB_ESTABELECIMENTO->SetValue(Contribuinte);
        // Messages raised while the window was opening are discarded, so counts start from zero.
        msg_->Limpar();
    }
    void TearDown() override {
        // The window and the scripted box are released before the base fixture is torn down.
        janela_.reset();
        msg_.reset();
        TesteSintegra::TearDown();
    }
    // The click runs the export to its end before returning, so callers can check messages and
    // files right away. The ASSERT on the button leaves only this helper; the calling test goes on
    // and fails in its own checks.
    void Exportar(int MesIni, int AnoIni, int MesFim, int AnoFim, bool PorMes = true) {
        janela_->cbxMesIni->SetValue(QString::number(MesIni));
        janela_->speAnoIni->setValue(AnoIni);
        janela_->cbxMesFim->SetValue(QString::number(MesFim));
        janela_->speAnoFim->setValue(AnoFim);
        janela_->CB_GeararArquivoMes->setChecked(PorMes);
        msg_->Limpar();
        ASSERT_TRUE(janela_->btbCargaTexto->isEnabled());
        janela_->btbCargaTexto->click();
    }
    // Hidden files are listed too, so a leftover under a hidden name would upset the counts. Names
    // come back without their folder, sorted alphabetically.
    QStringList Arquivos(const QString& Pasta = QString()) const {
        return QDir(Pasta.isEmpty() ? pasta_.Caminho() : Pasta)
            .entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QStringList Textos() const {
        QStringList l;
        for (const auto& m : msg_->Mensagens())
            l << m.Texto;
        return l;
    }

    std::unique_ptr<TMensagemRoteirizada> msg_;
    std::unique_ptr<TF_ExportSINTEGRA> janela_;
};

TEST_F(ExportSintegraJanela, Criacao) {
    EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Módulo de Exportação do SINTEGRA"));
    EXPECT_EQ(janela_->cbxMesIni->Items().first(), QStringLiteral("Janeiro"));
    EXPECT_EQ(janela_->cbxMesIni->Items().at(2), QStringLiteral("Março"));
    // Structure and operation type are fixed: both combos are locked, with 3 selected. The purpose
    // stays open to choice, and its codes skip 4.
    EXPECT_FALSE(janela_->cbxTipoEstrutura->isEnabled());
    EXPECT_FALSE(janela_->cbxTipoNaturezaOperacao->isEnabled());
    EXPECT_EQ(janela_->cbxTipoEstrutura->Value(), QStringLiteral("3"));
    EXPECT_EQ(janela_->cbxTipoNaturezaOperacao->Value(), QStringLiteral("3"));
    EXPECT_EQ(Texto(janela_->cbxTipoFinalidade->Values()), "1\n2\n3\n5");
    EXPECT_EQ(janela_->cbxTipoFinalidade->Items().last(), QStringLiteral("5 - Desfazimento"));
    EXPECT_EQ(janela_->CB_ESTABELECIMENTO->Text(),
              QStringLiteral("Estabelecimento(CNPJ): 47111222000190 - (IE): Comercial “Aurora” – "
                             "Matriz Paulista Ltda EPP - 110042490114"));
}

TEST_F(ExportSintegraJanela, UmArquivoPorMes) {
    // The button stays disabled while the files are written, and the window stays open.
    QList<bool> habilitado;
    bool fechou = false;
    QTimer espiao;
    espiao.setInterval(0);
    // A zero-interval timer fires whenever the export lets events through. The override cursor
    // marks the export as running; ticks outside it are ignored.
    QObject::connect(&espiao, &QTimer::timeout, [&] {
        if (QApplication::overrideCursor() == nullptr)
            return;
        // The first tick during the export also tries to close the window, once, and keeps whether
        // the close was accepted. Later ticks only record the button's state.
        if (habilitado.isEmpty())
            fechou = janela_->close();
        habilitado << janela_->btbCargaTexto->isEnabled();
    });
    espiao.start();
    Exportar(1, 2024, 3, 2024);
    espiao.stop();
    // Without this check the next one would pass on an empty list if the spy had never run.
    EXPECT_FALSE(habilitado.isEmpty());
    EXPECT_FALSE(habilitado.contains(true));
    EXPECT_FALSE(fechou);
    EXPECT_TRUE(janela_->isVisible());
    EXPECT_EQ(Textos(), QStringList{kSucesso});
    const QStringList a = Arquivos();
    ASSERT_EQ(a.size(), 3) << Texto(a);
    // File names sort alphabetically, not by calendar, so February comes first and March is at
    // index 2.
    const QStringList meses{QStringLiteral("fevereiro"), QStringLiteral("janeiro"),
                            QStringLiteral("março")};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(a[i].startsWith(QStringLiteral("ZQ_SINTEGRA_") + meses[i] +
                                    QStringLiteral("_2024__47111222000190_")) &&
                    a[i].endsWith(QStringLiteral(".TXT")))
            << a[i].toStdString();
    // Each month its own period.
    const QStringList mar = Linhas(Ler(pasta_.Caminho() + a[2]));
    ASSERT_FALSE(mar.isEmpty());
    // The first record carries the start and end dates in positions 108 to 123, two of 8 digits
    // each: 20240301 and 20240331 for March.
    EXPECT_EQ(Campo(mar[0], 108, 123), QStringLiteral("2024030120240331"));
    EXPECT_TRUE(mar.last().startsWith(QStringLiteral("90")));

    // The folder is emptied so that the second export is counted alone.
    for (const QString& f : a)
        QFile::remove(pasta_.Caminho() + f);
    // A period that crosses the year end has a start month number above its end month, 12 against
    // 1. It must still be accepted and give two files, each named with its own year.
    Exportar(12, 2023, 1, 2024);
    EXPECT_EQ(Textos(), QStringList{kSucesso});
    const QStringList b = Arquivos();
    ASSERT_EQ(b.size(), 2) << Texto(b);
    EXPECT_TRUE(b[0].startsWith(QStringLiteral("ZQ_SINTEGRA_dezembro_2023__")));
    EXPECT_TRUE(b[1].startsWith(QStringLiteral("ZQ_SINTEGRA_janeiro_2024__")));
}

// With the monthly option off, the single file has no month in its name and its first record spans
// the whole period, 1 January to 31 March.
TEST_F(ExportSintegraJanela, UmArquivoParaOPeriodo) {
    Exportar(1, 2024, 3, 2024, false);
    EXPECT_EQ(Textos(), QStringList{kSucesso});
    const QStringList a = Arquivos();
    ASSERT_EQ(a.size(), 1);
    EXPECT_TRUE(a[0].startsWith(QStringLiteral("ZQ_SINTEGRA_47111222000190_"))) << Texto(a);
    EXPECT_EQ(Campo(Linhas(Ler(pasta_.Caminho() + a[0])).first(), 108, 123),
              QStringLiteral("2024010120240331"));
}

TEST_F(ExportSintegraJanela, InicioDepoisDoFimEhRecusado) {
    // The check must hold in both modes. Exportar clears the messages, so exactly one is expected
    // each time, and no file may be created.
    for (bool porMes : {true, false}) {
        Exportar(3, 2024, 1, 2024, porMes);
        ASSERT_EQ(msg_->Mensagens().size(), 1);
        EXPECT_EQ(msg_->Mensagens()[0].Texto,
                  QStringLiteral("O período inicial deve ser anterior ao período final."));
        EXPECT_EQ(msg_->Mensagens()[0].Tipo, tmpInformacao);
        EXPECT_TRUE(Arquivos().isEmpty());
    }
}

TEST_F(ExportSintegraJanela, FalhaNoSegundoMesGuardaOPrimeiro) {
    // The reductions read through a view that fails on February's rows.
    TesteBanco::Executar(QStringLiteral(
        "CREATE SCHEMA IF NOT EXISTS sintegra_falha;"
        "CREATE OR REPLACE FUNCTION sintegra_falha.valor(d date, v numeric) RETURNS numeric"
        " LANGUAGE plpgsql IMMUTABLE AS $$ BEGIN IF d >= DATE '2024-02-01' THEN"
        " RAISE EXCEPTION 'falha simulada'; END IF; RETURN v; END $$;"
        "CREATE OR REPLACE VIEW sintegra_falha.tab_freducaoz AS SELECT cod_fcontribuinte,"
        " cod_festabelecimento, num_ecf, dta_reducaoz, num_cro, num_crz, num_coo_ini,"
        " num_coo_fin, vlr_gt_fin, sintegra_falha.valor(dta_reducaoz, vlr_bruto) AS vlr_bruto,"
        " vlr_cancelado FROM public.tab_freducaoz_old;"));
    // The new schema's view takes the place of tab_freducaoz. A reduction of 31 January returns
    // its gross value, while one of 1 February raises the simulated error, so the first month
    // succeeds and the second can't be read.
    Abrir(kContribuinte, QStringLiteral("sintegra_falha"));
    Exportar(1, 2024, 3, 2024);
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    EXPECT_EQ(msg_->Mensagens()[0].Texto, kFalha);
    EXPECT_EQ(msg_->Mensagens()[0].Tipo, tmpErro);
    EXPECT_TRUE(msg_->Mensagens()[0].Detalhe.contains(QStringLiteral("falha simulada")))
        << msg_->Mensagens()[0].Detalhe.toStdString();
    // January's file, finished before the error, is kept. February leaves no partial file and
    // March produces none.
    const QStringList a = Arquivos();
    ASSERT_EQ(a.size(), 1) << Texto(a);
    EXPECT_TRUE(a[0].startsWith(QStringLiteral("ZQ_SINTEGRA_janeiro_2024__")));
    // The failure path must also give back the button and the normal cursor, or the user could not
    // try again.
    EXPECT_TRUE(janela_->btbCargaTexto->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ExportSintegraJanela, PastaEscolhidaOuDigitada) {
    // A cancelled folder dialog keeps the folder.
    const QString antes = janela_->E_Caminho->text();
    int tentativas = 0;
    QTimer fechar;
    fechar.setInterval(20);
    // The click below blocks inside the modal dialog, so only a timer can dismiss it. After 200
    // ticks of 20 ms without a dialog, about 4 seconds, the timer gives up.
    QObject::connect(&fechar, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            d->reject();
        else if (++tentativas > 200)
            fechar.stop();
    });
    fechar.start();
    janela_->RzBitBtn1->click();
    fechar.stop();
    EXPECT_EQ(janela_->E_Caminho->text(), antes);

    // A folder typed without its final separator receives the file inside it.
    QDir(pasta_.Caminho()).mkdir(QStringLiteral("saida"));
    // If the separator were not added, the file would land in the parent folder with a name
    // starting "saidaZQ_SINTEGRA_". The last check, that the parent holds no files, catches this.
    janela_->E_Caminho->setText(pasta_.Caminho() + QStringLiteral("saida"));
    Exportar(4, 2024, 4, 2024);
    EXPECT_EQ(Textos(), QStringList{kSucesso});
    const QStringList dentro = Arquivos(pasta_.Caminho() + QStringLiteral("saida"));
    ASSERT_EQ(dentro.size(), 1);
    EXPECT_TRUE(dentro[0].startsWith(QStringLiteral("ZQ_SINTEGRA_abril_2024__")));
    EXPECT_TRUE(Arquivos().isEmpty()) << Texto(Arquivos());
}

TEST_F(ExportSintegraJanela, RegistroDezDeCadaEstabelecimento) {
    // For this establishment the export succeeds, and positions 98 to 107 of the first record are
    // filled with ten zeros.
    Abrir(kSemContabilista);
    Exportar(1, 2024, 1, 2024);
    EXPECT_EQ(Textos(), QStringList{kSucesso});
    QStringList a = Arquivos();
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(Campo(Linhas(Ler(pasta_.Caminho() + a[0])).first(), 98, 107),
              QStringLiteral("0000000000"));
    QFile::remove(pasta_.Caminho() + a[0]);

    // This one must be refused: the message names the municipality code both in its text and in
    // its detail, and no file remains.
    Abrir(kSemMunicipio);
    Exportar(1, 2024, 1, 2024);
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    // The check's own reason follows the notice on the front.
    EXPECT_TRUE(msg_->Mensagens()[0].Texto.startsWith(kFalha + QStringLiteral("\r\n")))
        << msg_->Mensagens()[0].Texto.toStdString();
    EXPECT_TRUE(msg_->Mensagens()[0].Texto.contains(QStringLiteral("município 9900000")))
        << msg_->Mensagens()[0].Texto.toStdString();
    EXPECT_TRUE(msg_->Mensagens()[0].Detalhe.contains(QStringLiteral("município 9900000")))
        << msg_->Mensagens()[0].Detalhe.toStdString();
    EXPECT_TRUE(Arquivos().isEmpty()) << Texto(Arquivos());
}
