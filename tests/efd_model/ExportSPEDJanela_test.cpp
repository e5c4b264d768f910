// The EFD file window offscreen: what the export button allows, the rectification receipt, a
// queued request's row, the ECF question, and the list's download and cancel.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include "BancoEsquemaTeste.h"
#include "CaminhosTeste.h"
#include "TesteBanco.h"
#include "TesteTabelas.h"
#include "U_AgendamentoSped.h"
#include "U_ArquivoIni.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidorDBX.h"
#include "U_DM_Dados.h"
#include "U_ExportSPEDPisCofins.h"
#include "U_LookupComboVorstal.h"

namespace {

const QString kLogado = QStringLiteral("11222333000181");
const QString kFilialJanelaSped = QStringLiteral("11222333000262");

class ExportSPEDJanela : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(
            QStringLiteral(
                "DELETE FROM tab_agendamento_sped; DELETE FROM tab_fversao;"
                "DELETE FROM tab_mr_cab WHERE cod_fcontribuinte = '%1';"
                "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                "cnpj_licenca) VALUES ('%1', 'Contribuinte', '%1') ON CONFLICT DO NOTHING;"
                "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                "nom_estabelecimento, cnpj_licenca) VALUES ('%1', '%2', 'Filial', '%1'), ('%1', "
                "'%1', 'Matriz', '%1') "
                "ON CONFLICT DO NOTHING;"
                "INSERT INTO tab_usuario (cnpj_licenca, cod_usuario, nom_usuario, lgn_usuario, "
                "snh_usuario) VALUES ('%1', 1, 'Administrador', 'admsped', 'X') "
                "ON CONFLICT DO NOTHING;"
                "INSERT INTO tab_fversao (cod_farquivo, cod_fversao, num_versao, des_layout, "
                "dta_ini) VALUES ('PC', '005', 5, 'Leiaute 5', date '2019-01-01'), "
                "('PC', '006', 6, 'Leiaute 6', date '2020-01-01'), "
                "('II', '017', 17, 'Leiaute 17', date '2023-01-01')")
                .arg(kLogado, kFilialJanelaSped));
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(
            QStringLiteral("DELETE FROM tab_agendamento_sped; DELETE FROM tab_fversao"));
        // The official versions back, as every database holds them.
        QFile semente(CaminhosTeste::PastaFonte() +
                      QStringLiteral("/db/efd_model/230_semente_versao_layout.sql"));
        ASSERT_TRUE(semente.open(QIODevice::ReadOnly));
        TesteBanco::Executar(QString::fromUtf8(semente.readAll()));
    }
    TF_ExportSPEDPisCofins* Janela() {
        auto* f = TF_ProcessamentoPadrao::Criar<TF_ExportSPEDPisCofins>(nullptr);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        janelas_.push_back(f);
        f->show();
        return f;
    }
    static void Escolher(TComboValores* Combo, const QString& Valor) {
        Combo->SetValue(Valor);
        ASSERT_EQ(Combo->Value(), Valor);
    }
    static void Variante(TF_ExportSPEDPisCofins* f, int Posicao) {
        f->CB_TipoProcessamentoSped->setCurrentIndex(Posicao);
        emit f->CB_TipoProcessamentoSped->activated(Posicao);
    }
    // A PC request of January 2024 with an accountant, ready to queue.
    TF_ExportSPEDPisCofins* JanelaPronta() {
        auto* f = Janela();
        f->SE_AnoApuracao->setValue(2024);
        f->CB_MesApuracao->setCurrentIndex(0);
        emit f->CB_MesApuracao->activated(0);
        f->LC_NOM_CONTABILIDADE->AddItemValue(QStringLiteral("Contador"), QStringLiteral("C1"));
        f->LC_NOM_CONTABILIDADE->SetValue(QStringLiteral("C1"));
        return f;
    }
    QStringList Textos() const {
        QStringList t;
        for (const auto& m : msg_->Mensagens())
            t << m.Texto;
        return t;
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }
};

TEST_F(ExportSPEDJanela, FiscalFileNeedsAnEstablishmentAndRectificationA41CharacterReceipt) {
    auto* f = Janela();
    EXPECT_EQ(f->CB_TipoProcessamentoSped->count(), 3);
    EXPECT_EQ(f->CB_VersaoArquivo->Value(), "006");
    EXPECT_TRUE(f->btbCargaTexto->isEnabled());
    EXPECT_TRUE(f->edtArquivoSPED->text().startsWith("ZQ_SPED_EFD_CONTRIBUICOES_" + kLogado));

    Variante(f, 1);
    EXPECT_FALSE(f->btbCargaTexto->isEnabled());
    EXPECT_TRUE(f->edtArquivoSPED->text().startsWith("ZQ_SPED_EFD_FISCAL_CNPJ_Estabelecimento_"))
        << f->edtArquivoSPED->text().toStdString();
    f->CB_Estabelecimento->AddItemValue(QStringLiteral("Filial - Perfil B"), kFilialJanelaSped);
    Escolher(f->CB_Estabelecimento, kFilialJanelaSped);
    EXPECT_TRUE(f->btbCargaTexto->isEnabled());
    EXPECT_TRUE(f->edtArquivoSPED->text().startsWith("ZQ_SPED_EFD_FISCAL_" + kFilialJanelaSped));
    EXPECT_EQ(f->DBC_IndicadorPerfil->Value(), "B");

    Variante(f, 0);
    Escolher(f->CB_TipoEscrituracao, QStringLiteral("1"));
    f->CB_TipoEscrituracaoChange();
    EXPECT_TRUE(f->edtNumReciboAnterior->isEnabled());
    f->edtNumReciboAnterior->setText(QString(40, QLatin1Char('9')));
    f->edtNumReciboAnteriorExit();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "O Número do Recibo da Retificação Anterior deverá ter 41 posições!")});
    EXPECT_FALSE(f->btbCargaTexto->isEnabled());
    f->edtNumReciboAnterior->setText(QString(41, QLatin1Char('9')));
    EXPECT_TRUE(f->btbCargaTexto->isEnabled());
    // The year keeps within 2012 and the current year.
    f->SE_AnoApuracao->setValue(2005);
    EXPECT_EQ(f->SE_AnoApuracao->value(), 2012);
}

TEST_F(ExportSPEDJanela, QueueingStoresTheRequestAndCancelAtTheEcfQuestionStoresNothing) {
    auto* f = JanelaPronta();
    f->btbCargaTexto->click();
    EXPECT_EQ(Textos(),
              QStringList{QStringLiteral("Processo de Geração de Arquivo Agendada com Sucesso.")});
    EXPECT_EQ(Valor(QStringLiteral(
                  "select concat_ws('|', cod_festabelecimento, perfil_contribuinte, "
                  "flg_status_processamento, cnpj_licenca, flg_tipo_arq_sped, "
                  "num_versao_arq_sped, cod_fcontabilista, dta_inicio_escrita, "
                  "dta_final_escrita, (dta_inventario is null)::text) from tab_agendamento_sped")),
              kLogado + "|0|0|" + kLogado + "|PC|006|C1|2024-01-01|2024-01-31|true");
    EXPECT_EQ(f->PC_Paginas->currentIndex(), 1);

    // A unit without reduction counter in the month: declining stores nothing.
    TesteBanco::Executar(QStringLiteral("INSERT INTO tab_mr_cab (cod_fcontribuinte, "
                                        "cod_festabelecimento, num_id, num_ecf, dta_movimento, "
                                        "num_cont_crz) VALUES ('%1', '%1', 56101, 4, "
                                        "date '2024-01-15', 0)")
                             .arg(kLogado));
    msg_->Limpar();
    msg_->Roteirizar({trmCancelar});
    f->btbCargaTexto->click();
    ASSERT_EQ(Textos().size(), 1);
    EXPECT_TRUE(Textos().at(0).startsWith("No período selecionado o(s) PDV(s) '4'"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_agendamento_sped")), "1");

    // A month without a layout version in force: the request's check names it on the front.
    Variante(f, 1);
    f->CB_Estabelecimento->AddItemValue(QStringLiteral("Filial - Perfil A"), kFilialJanelaSped);
    Escolher(f->CB_Estabelecimento, kFilialJanelaSped);
    f->SE_AnoApuracao->setValue(2022);
    msg_->Limpar();
    msg_->Roteirizar({trmConfirmar});
    TesteBanco::Executar(
        QStringLiteral("DELETE FROM tab_mr_cab WHERE cod_fcontribuinte = '%1'").arg(kLogado));
    f->btbCargaTexto->click();
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    EXPECT_EQ(msg_->Mensagens().at(0).Texto,
              "Ocorreu um Problema Durante o Processamento do Arquivo SPED EFD.\r\n"
              "A Versão do Arquivo SPED é de preenchimento obrigatório !");
    EXPECT_EQ(msg_->Mensagens().at(0).Tipo, tmpAlerta);
    EXPECT_EQ(msg_->Mensagens().at(0).Detalhe,
              "A Versão do Arquivo SPED é de preenchimento obrigatório !");
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_agendamento_sped")), "1");
}

TEST_F(ExportSPEDJanela, ARefusedRequestLeavesTheUserOnTheRequestsFields) {
    auto* f = JanelaPronta();
    f->LC_NOM_CONTABILIDADE->SetValue(QString());
    // Pressed as a user presses it: the button has the focus.
    f->btbCargaTexto->setFocus();
    f->btbCargaTexto->click();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_agendamento_sped")), "0");
    EXPECT_TRUE(
        Textos()
            .join(QLatin1Char('\n'))
            .contains(QStringLiteral("A Empresa Contábil é de preenchimento obrigatório !")));
    EXPECT_EQ(f->PC_Paginas->currentIndex(), 0);
    // The keyboard is in the field the message names.
    QWidget* foco = f->focusWidget();
    EXPECT_TRUE(foco == f->LC_NOM_CONTABILIDADE || f->LC_NOM_CONTABILIDADE->isAncestorOf(foco))
        << (foco != nullptr ? foco->objectName().toStdString() : std::string("nenhum"));
}

TEST_F(ExportSPEDJanela, DownloadAndCancelFromTheList) {
    auto* f = JanelaPronta();
    QTemporaryDir pasta;
    const QString destino = pasta.path() + QStringLiteral("/saida/");
    ASSERT_TRUE(QDir().mkpath(destino));
    f->E_Caminho->setText(destino);
    for (int i = 0; i < 4; ++i)
        f->btbCargaTexto->click();
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from tab_agendamento_sped")), "4")
        << Textos().join(QLatin1Char('|')).toStdString()
        << msg_->Mensagens().last().Detalhe.toStdString();
    TesteBanco::Executar(QStringLiteral(
        "UPDATE tab_agendamento_sped s SET des_arquivo = n.nome, flg_status_processamento = "
        "n.status, txt_arquivo_sped = n.dados FROM (SELECT id_agendamento_sped AS id, "
        "row_number() OVER (ORDER BY id_agendamento_sped) AS r FROM tab_agendamento_sped) o "
        "JOIN (VALUES (1, 'PRONTO.TXT', '2', '\\x504b0304aa'::bytea), (2, 'VAZIO.TXT', '2', "
        "NULL), (3, '../FORA.TXT', '2', '\\x504b'::bytea), (4, 'ESPERA.TXT', '0', NULL)) "
        "n(r, nome, status, dados) ON n.r = o.r WHERE s.id_agendamento_sped = o.id"));
    f->tbtReprocessarLOG->click();
    TClientDataSet* lista = f->CDS_Dados();
    ASSERT_EQ(lista->RecordCount(), 4);
    const auto linha = [&](const QString& nome) {
        EXPECT_TRUE(lista->Locate(QStringLiteral("DES_ARQUIVO"), nome)) << nome.toStdString();
    };
    msg_->Limpar();
    linha(QStringLiteral("PRONTO.TXT"));
    f->tbtLimpaLOG->click();
    QFile baixado(destino + QStringLiteral("PRONTO.TXT.zip"));
    ASSERT_TRUE(baixado.open(QIODevice::ReadOnly));
    EXPECT_EQ(baixado.readAll(), QByteArray::fromHex("504b0304aa"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_agendamento_sped where "
                                   "dta_hora_download is not null and des_arquivo = "
                                   "'PRONTO.TXT'")),
              "1");
    EXPECT_EQ(lista->FieldByName(QStringLiteral("DES_ARQUIVO"))->AsString(), "PRONTO.TXT");
    EXPECT_EQ(Textos().last(), "Arquivo " + destino + "PRONTO.TXT.zip Gerado Com Sucesso !");

    msg_->Limpar();
    linha(QStringLiteral("VAZIO.TXT"));
    f->tbtLimpaLOG->click();
    EXPECT_EQ(Textos().last(), "Não Existe Arquivo no servidor !");
    EXPECT_FALSE(QFile::exists(destino + QStringLiteral("VAZIO.TXT.zip")));

    linha(QStringLiteral("../FORA.TXT"));
    f->tbtLimpaLOG->click();
    EXPECT_FALSE(QFile::exists(pasta.path() + QStringLiteral("/FORA.TXT.zip")));
    EXPECT_EQ(QDir(destino).entryList(QDir::Files), QStringList{"PRONTO.TXT.zip"});

    msg_->Limpar();
    linha(QStringLiteral("ESPERA.TXT"));
    f->tbtLimpaLOG->click();
    EXPECT_TRUE(Textos().isEmpty());

    // Cancel: a finished row keeps its file, a waiting one ends "3".
    linha(QStringLiteral("PRONTO.TXT"));
    f->tbtEditarLOG->click();
    linha(QStringLiteral("ESPERA.TXT"));
    f->tbtEditarLOG->click();
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(des_arquivo || '=' || "
                                   "flg_status_processamento, ',' order by des_arquivo) from "
                                   "tab_agendamento_sped where des_arquivo in ('PRONTO.TXT', "
                                   "'ESPERA.TXT')")),
              "ESPERA.TXT=3,PRONTO.TXT=2");
}

// The same cancel through the driver path: the program's INI names the driver connector.
TEST_F(ExportSPEDJanela, CancelFromTheListThroughTheDriverPath) {
    programa_.FecharDataModule();
    ProgramaBanco::GravarIniAplicacao([](TArquivoIni& ini) {
        ProgramaBanco::SemLimiteLista(ini);
        TParamBD p = ini.ParamBD();
        p.TipoConector = QStringLiteral("tcbdDBX");
        p.TipoLogonDataBase = QStringLiteral("ldbTNSNames");
        p.IPBanco = TesteBanco::PastaSocket();
        p.NomeBanco = TesteBanco::NomeBanco();
        p.Usuario = TesteBanco::Usuario();
        ini.SetParamBD(p);
    });
    ASSERT_TRUE(programa_.AbrirDataModule());
    ASSERT_EQ(DM_Dados->ClassConexaoServidor(), &TConexaoServidorDBX::staticMetaObject);
    programa_.Logar(kLogado, kLogado, QStringLiteral("1"));

    auto* f = JanelaPronta();
    f->btbCargaTexto->click();
    f->btbCargaTexto->click();
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from tab_agendamento_sped")), "2")
        << Textos().join(QLatin1Char('|')).toStdString();
    TesteBanco::Executar(QStringLiteral(
        "UPDATE tab_agendamento_sped s SET des_arquivo = n.nome, flg_status_processamento = "
        "n.status, txt_arquivo_sped = n.dados FROM (SELECT id_agendamento_sped AS id, "
        "row_number() OVER (ORDER BY id_agendamento_sped) AS r FROM tab_agendamento_sped) o "
        "JOIN (VALUES (1, 'PRONTO.TXT', '2', '\\x504b0304aa'::bytea), (2, 'ESPERA.TXT', '0', "
        "NULL)) n(r, nome, status, dados) ON n.r = o.r WHERE s.id_agendamento_sped = o.id"));
    f->tbtReprocessarLOG->click();
    TClientDataSet* lista = f->CDS_Dados();
    ASSERT_EQ(lista->RecordCount(), 2);
    for (const char* nome : {"PRONTO.TXT", "ESPERA.TXT"}) {
        ASSERT_TRUE(lista->Locate(QStringLiteral("DES_ARQUIVO"), QString::fromLatin1(nome)));
        f->tbtEditarLOG->click();
    }
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(des_arquivo || '=' || "
                                   "flg_status_processamento, ',' order by des_arquivo) from "
                                   "tab_agendamento_sped")),
              "ESPERA.TXT=3,PRONTO.TXT=2");
}

}  // namespace
