// The GIA window offscreen, logged in as the GIA fixture's taxpayer, with the message box
// scripted: the file of March 2024 record by record, and the refusals (open period, period
// without header, empty version) that leave no file behind.

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "TesteGIA.h"
#include "U_ComboVorstal.h"
#include "U_ExportGIA.h"
#include "U_MensagemRoteirizada.h"

class TesteJanelaGIA : public TesteGIA {
  protected:
    void SetUp() override {
        TesteGIA::SetUp();
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
        janela_.reset(TF_ProcessamentoPadrao::Criar<TF_ExportGIA>());
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->resize(1000, 700);
        janela_->E_Caminho->setText(pasta_.Caminho());
        janela_->CB_Estabelecimento->SetValue(TesteGIADados::kContribuinte);
        janela_->CB_MesApuracao->SetValue(QStringLiteral("03"));
        janela_->SE_AnoApuracao->setValue(2024);
        janela_->show();
        msg_->Limpar();
    }
    void TearDown() override {
        janela_.reset();
        msg_.reset();
        TesteGIA::TearDown();
    }
    void Exportar() {
        msg_->Limpar();
        ASSERT_TRUE(janela_->btbCargaTexto->isEnabled());
        janela_->btbCargaTexto->click();
    }
    QStringList Textos() const {
        QStringList l;
        for (const auto& m : msg_->Mensagens())
            l << m.Texto;
        return l;
    }
    QStringList Arquivos() const {
        return QDir(pasta_.Caminho()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    std::unique_ptr<TMensagemRoteirizada> msg_;
    std::unique_ptr<TF_ExportGIA> janela_;
};

class GiaArquivo : public TesteJanelaGIA {};

TEST_F(GiaArquivo, MarcoDeTodosOsRegistros) {
    EXPECT_EQ(janela_->windowTitle(), QStringLiteral(".:Módulo de Geração GIA:."));
    EXPECT_EQ(janela_->CB_MesApuracao->Items().at(2), QStringLiteral("Março"));
    EXPECT_FALSE(janela_->GB_Alerta->isVisible());
    EXPECT_EQ(janela_->edtArquivoGIA->text(), QStringLiteral("GIA032024-11222333000181.PRF"));
    // An older file of the same name is replaced.
    {
        QFile velho(QDir(pasta_.Caminho()).filePath(janela_->edtArquivoGIA->text()));
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("antigo\r\n");
    }
    Exportar();
    // The entry whose code row has no subitem has no CR20: the message names it.
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "Processo Executado com Sucesso.\nFora do arquivo: ajuste SP029999 "
                            "de 13/03/2024, 1,00 (código sem subitem da GIA).")});
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("GIA032024-11222333000181.PRF")});
    QFile f(QDir(pasta_.Caminho()).filePath(QStringLiteral("GIA032024-11222333000181.PRF")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QStringList l = TesteSintegraDados::Linhas(bytes);
    for (char ch : bytes)
        ASSERT_FALSE(uchar(ch) >= 0x80 && uchar(ch) <= 0x9F);

    QStringList tipos;
    for (const QString& s : l)
        tipos << s.left(2);
    EXPECT_EQ(tipos.join(u' '), QStringLiteral("01 05 10 10 14 18 14 14 20 20 31"));
    ASSERT_EQ(l.size(), 11);
    using TesteSintegraDados::Campo;
    EXPECT_EQ(Campo(l[0], 27, 30), QStringLiteral("0001"));
    EXPECT_EQ(Campo(l[0], 23, 26), QStringLiteral("0210"));
    // CR05: registration of 11 digits, balances, counts.
    EXPECT_EQ(Campo(l[1], 3, 14), QStringLiteral("011004249011"));
    EXPECT_EQ(Campo(l[1], 15, 28), TesteGIADados::kContribuinte);
    EXPECT_EQ(Campo(l[1], 38, 49), QStringLiteral("202403000000"));
    EXPECT_EQ(Campo(l[1], 54, 68), QStringLiteral("000000000012345"));
    EXPECT_EQ(Campo(l[1], 69, 83), QString(15, u'0'));
    EXPECT_EQ(Campo(l[1], 150, 165), QStringLiteral("0002000200000001"));
    // CR10: the intra-state CFOP with no state record, the interstate one with three.
    EXPECT_EQ(Campo(l[2], 3, 8), QStringLiteral("510200"));
    EXPECT_EQ(Campo(l[2], 9, 23), QStringLiteral("000000000010000"));
    EXPECT_EQ(Campo(l[2], 144, 147), QStringLiteral("0000"));
    EXPECT_EQ(Campo(l[3], 3, 8), QStringLiteral("610200"));
    EXPECT_EQ(Campo(l[3], 9, 23), QStringLiteral("000000000090750"));
    EXPECT_EQ(Campo(l[3], 144, 147), QStringLiteral("0003"));
    // CR14 in ascending GIA state code; the Manaus invoice only under Amazonas.
    EXPECT_EQ(Campo(l[4], 3, 4), QStringLiteral("04"));
    EXPECT_EQ(Campo(l[4], 5, 19), QStringLiteral("000000000040750"));
    EXPECT_EQ(Campo(l[4], 141, 144), QStringLiteral("0001"));
    EXPECT_EQ(l[5], QStringLiteral("18") + QStringLiteral("000000004") +
                        QStringLiteral("20240307") + QStringLiteral("000000000040750") +
                        QStringLiteral("66777888000199") + QStringLiteral("00255"));
    EXPECT_EQ(Campo(l[6], 3, 4), QStringLiteral("14"));
    EXPECT_EQ(Campo(l[6], 141, 144), QStringLiteral("0000"));
    EXPECT_EQ(Campo(l[7], 3, 4), QStringLiteral("22"));
    // CR20: 002.01 with blank texts, 002.99 with both texts and its entries summed.
    EXPECT_EQ(Campo(l[8], 3, 22), QStringLiteral("00201000000000000750"));
    EXPECT_EQ(Campo(l[8], 24, 423), QString(400, u' '));
    EXPECT_EQ(Campo(l[9], 3, 22), QStringLiteral("00299000000000001525"));
    EXPECT_TRUE(Campo(l[9], 24, 123).endsWith(QStringLiteral("Art. 1º do RICMS")));
    EXPECT_TRUE(Campo(l[9], 124, 423).endsWith(QStringLiteral("Outros créditos \"especiais\" .")))
        << Campo(l[9], 380, 423).toStdString();
    EXPECT_EQ(l[10], QStringLiteral("31240012345678901"));
}

TEST_F(GiaArquivo, AjustesPeloCodigo) {
    // An entry dated before its code's first version (read under that version, as the ledger
    // reads it), an ST code whose row is marked as own operations (ST by its code's third
    // character), and an entry whose code row is gone.
    TesteBanco::Executar(
        QStringLiteral(
            "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
            "des_ajuste_icms, flg_apuracao, cod_flegal, cnpj_licenca) VALUES ('%1', 'SP020702', "
            "DATE '2024-03-20', 'Posterior', '0', '002.02', '%1'), ('%1', 'SP120703', "
            "DATE '2020-01-01', 'Crédito ST', '0', '007.03', '%1');"
            "INSERT INTO tab_mov_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, dta_ajuste, "
            "cod_ajuste_icms, vlr_ajuste, cnpj_licenca) VALUES ('%1', '%1', DATE '2024-03-05', "
            "'SP020702', 2.00, '%1'), ('%1', '%1', DATE '2024-03-06', 'SP120703', 3.00, '%1'), "
            "('%1', '%1', DATE '2024-03-14', 'SP020099', 7.00, '%1');")
            .arg(TesteGIADados::kContribuinte));
    Exportar();
    EXPECT_EQ(Textos(),
              QStringList{QStringLiteral(
                  "Processo Executado com Sucesso.\nFora do arquivo: ajuste SP029999 de "
                  "13/03/2024, 1,00 (código sem subitem da GIA); ajuste SP020099 de 14/03/2024, "
                  "7,00 (código sem cadastro).")});
    QFile f(QDir(pasta_.Caminho()).filePath(QStringLiteral("GIA032024-11222333000181.PRF")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList cr20;
    for (const QString& l : TesteSintegraDados::Linhas(f.readAll()))
        if (l.startsWith(QStringLiteral("20")))
            cr20 << TesteSintegraDados::Campo(l, 3, 23);
    // Subitem, value, own (0) or ST (1).
    EXPECT_EQ(cr20, QStringList({QStringLiteral("002010000000000007500"),
                                 QStringLiteral("002020000000000002000"),
                                 QStringLiteral("002990000000000015250"),
                                 QStringLiteral("007030000000000003001")}));
}

class GiaRecusas : public TesteJanelaGIA {};

TEST_F(GiaRecusas, PeriodoReabertoNaoGeraArquivo) {
    TesteBanco::Executar(QStringLiteral(
        "UPDATE tab_fescrita_fiscal SET flg_status_escrita = 'R' WHERE cod_fcontribuinte ="
        " '11222333000181' AND dta_ini_escrita = DATE '2024-03-01'"));
    Exportar();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "Não é possível gerar o arquivo se o período não estiver apurado!")});
    EXPECT_TRUE(Arquivos().isEmpty());
    EXPECT_TRUE(janela_->GB_Alerta->isVisible());
}

TEST_F(GiaRecusas, TrocarEstabelecimentoRefazAVerificacao) {
    EXPECT_FALSE(janela_->GB_Alerta->isVisible());
    janela_->CB_Estabelecimento->SetValue(TesteGIADados::kFilial);
    EXPECT_TRUE(janela_->GB_Alerta->isVisible());
    EXPECT_EQ(janela_->edtArquivoGIA->text(), QStringLiteral("GIA032024-11222333000262.PRF"));
    Exportar();
    EXPECT_EQ(Textos().value(0),
              QStringLiteral("Não é possível gerar o arquivo se o período não estiver apurado!"));
    EXPECT_TRUE(Arquivos().isEmpty());
    janela_->CB_Estabelecimento->SetValue(TesteGIADados::kContribuinte);
    EXPECT_FALSE(janela_->GB_Alerta->isVisible());
}

TEST_F(GiaRecusas, PeriodoSemCabecalhoNaoDeixaArquivo) {
    janela_->CB_MesApuracao->SetValue(QStringLiteral("04"));
    EXPECT_FALSE(janela_->GB_Alerta->isVisible());
    Exportar();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "Erro na Geração do Arquivo - Sem dados de Cabeçalho (CR = 05)")});
    EXPECT_TRUE(Arquivos().isEmpty());
}

TEST_F(GiaRecusas, VersaoVazia) {
    janela_->E_Versao->clear();
    Exportar();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Preencha a versão do Arquivo!")});
    EXPECT_TRUE(Arquivos().isEmpty());
}
