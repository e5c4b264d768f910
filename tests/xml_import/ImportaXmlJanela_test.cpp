// The XML import window on the data module's connection, logged in as taxpayer T: selected
// files against the whole folder with its waiting cancellations, the default date, the INI
// values and the switch to the logs when a run leaves some.

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "ProgramaBanco.h"
#include "TesteCTeCFe.h"
#include "U_ArquivoIni.h"
#include "U_DM_Dados.h"
#include "U_MensagemRoteirizada.h"
#include "U_ProcImportacaoXmlNfe.h"

using namespace TesteCTeCFe;

namespace {

class ImportaXmlJanela : public ::testing::Test {
  protected:
    void SetUp() override {
        programa_ = std::make_unique<TProgramaBanco>();
        ASSERT_TRUE(programa_->AbrirDataModule());
        c_ = DM_Dados->ConexaoServidor();
        SQL(QStringLiteral(
                "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                "cnpj_licenca) VALUES ('%1', 'T', '%2') ON CONFLICT DO NOTHING;"
                "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento) "
                "VALUES ('%1', '%3') ON CONFLICT DO NOTHING")
                .arg(kContribImp, kLicencaImp, kEstabImp));
        TEspelhamentoLogLedravon(c_, kContribImp).CriarLogTodas();
        c_->CommitTransaction();
        Limpar();
        SQL(QStringLiteral("INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, "
                           "des_unidade, cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%2')")
                .arg(kContribImp, kLicencaImp));
        programa_->Logar(kLicencaImp, kContribImp, QStringLiteral("2"));
        msg_ = std::make_unique<TMensagemRoteirizada>(trmOk);
        janela_.reset(TF_ProcessamentoPadrao::Criar<TF_ImportaXmlNfe>());
        janela_->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_->show();
    }
    void TearDown() override {
        janela_.reset();
        msg_.reset();
        if (c_ != nullptr)
            Limpar();
        programa_.reset();
    }
    void SQL(const QString& s) {
        c_->ExecutarSQL(s);
        c_->CommitTransaction();
    }
    QString Valor(const QString& s) {
        TClientDataSet ds;
        c_->AbrirSQL(s, ds);
        return ds.Fields(0)->AsString();
    }
    void Limpar() {
        SQL(QStringLiteral("DELETE FROM tab_fmovto_ecf WHERE cod_fcontribuinte = '%1';"
                           "DELETE FROM tab_fecf WHERE cod_fcontribuinte = '%1';"
                           "DELETE FROM tab_fgtin WHERE cod_fcontribuinte = '%1';"
                           "DELETE FROM tab_fproduto WHERE cod_fcontribuinte = '%1';"
                           "DELETE FROM tab_funidade WHERE cod_fcontribuinte = '%1';"
                           "DELETE FROM tlg_fmovto_ecf WHERE cod_fcontribuinte = '%1'")
                .arg(kContribImp));
    }
    // Waits for the file list to show that many files (a list that never does is the ctest
    // timeout's).
    void EsperarLista(int Quantos) {
        while (janela_->Arquivos().size() != Quantos)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_EQ(janela_->Arquivos().size(), Quantos)
            << janela_->Arquivos().join(u',').toStdString();
    }
    QString Arquivo(const QString& Relativo) const { return xml_.Caminho() + Relativo; }
    bool Existe(const QString& Relativo) const { return QFile::exists(Arquivo(Relativo)); }
    void Gravar(const QString& Relativo, const QString& Texto) {
        QDir().mkpath(QFileInfo(Arquivo(Relativo)).path());
        QFile f(Arquivo(Relativo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Texto.toUtf8());
    }
    // A sale of one item of product P<n> with its own bar code.
    static TCFeXml VendaJanela(int n) {
        TCFeXml v;
        v.nCFe = n;
        TItemCFe item;
        item.cProd = QStringLiteral("P%1").arg(n);
        item.ICMS = QStringLiteral("<ICMS40><Orig>0</Orig><CST>40</CST></ICMS40>");
        v.Itens = {item};
        return v;
    }
    // The INI file as it is on disk.
    TParamImportacaoXML IniGravado() {
        TArquivoIni ini;
        ini.SetCaminhoArquivo(DM_Dados->ArquivoIni()->CaminhoArquivo());
        ini.SetNomeArquivo(DM_Dados->ArquivoIni()->NomeArquivo());
        ini.LerArquivoIni();
        return ini.ParamImportacaoXML();
    }
    QStringList Textos() const {
        QStringList l;
        for (const auto& m : msg_->Mensagens())
            l << m.Texto;
        return l;
    }
    void Processar() {
        msg_->Limpar();
        janela_->btnProcessar->click();
    }

    std::unique_ptr<TProgramaBanco> programa_;
    TConexaoServidor* c_ = nullptr;
    std::unique_ptr<TMensagemRoteirizada> msg_;
    std::unique_ptr<TF_ImportaXmlNfe> janela_;
    PastaTemporaria xml_;
};

TEST_F(ImportaXmlJanela, SelectedFilesAloneThenTheWholeFolderWithItsCancellations) {
    EXPECT_EQ(janela_->DT_PadraoXML->text(), QDate::currentDate().toString(u"dd/MM/yyyy"));
    for (int n = 1; n <= 3; ++n)
        Gravar(QStringLiteral("v%1.xml").arg(n), TextoCFe(VendaJanela(n)));
    Gravar(QStringLiteral("Canceladas/x_canc.xml"), TextoCancelamentoCFe(VendaJanela(1)));
    janela_->SetTipoImportacao(1);
    janela_->SetPasta(xml_.Caminho());
    EsperarLista(3);
    EXPECT_TRUE(janela_->btnProcessar->isEnabled());
    EXPECT_EQ(janela_->L_PontoProc->text(), QStringLiteral("3 Xml encontrados."));
    janela_->DT_PadraoXML->setText(QStringLiteral("20/03/2024"));

    janela_->SelecionarArquivos({QStringLiteral("v1.xml"), QStringLiteral("v3.xml")});
    Processar();
    EXPECT_TRUE(Existe(QStringLiteral("Processado/v1.xml")));
    EXPECT_TRUE(Existe(QStringLiteral("Processado/v3.xml")));
    EXPECT_TRUE(Existe(QStringLiteral("v2.xml")));
    EXPECT_TRUE(Existe(QStringLiteral("Canceladas/x_canc.xml")));
    EXPECT_EQ(Textos(), QStringList({QStringLiteral("Processo de Importação finalizado.")}));
    EXPECT_FALSE(janela_->Processando());
    EXPECT_TRUE(janela_->btbSair->isEnabled());
    EXPECT_FALSE(janela_->btnCancelarProcesso->isEnabled());

    // Nothing selected: the listed file, then the waiting cancellation with the whole folder.
    EsperarLista(1);
    janela_->SelecionarArquivos({});
    Processar();
    EXPECT_TRUE(Existe(QStringLiteral("Processado/v2.xml")));
    EXPECT_FALSE(Existe(QStringLiteral("Canceladas/x_canc.xml")));
    EXPECT_TRUE(Existe(QStringLiteral("Processado/x_canc.xml")));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fmovto_ecf where "
                                   "cod_fcontribuinte = '%1' and flg_cupom_cancelado = 'S'")
                        .arg(kContribImp)),
              QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fmovto_ecf where "
                                   "cod_fcontribuinte = '%1'")
                        .arg(kContribImp)),
              QStringLiteral("4"));

    const TParamImportacaoXML ini = IniGravado();
    EXPECT_EQ(ini.path, QDir::fromNativeSeparators(xml_.Caminho()) +
                            (xml_.Caminho().endsWith(u'/') ? QString() : QStringLiteral("/")));
    EXPECT_EQ(ini.DataPadrao, QStringLiteral("20/03/2024"));
}

TEST_F(ImportaXmlJanela, InvalidDateStopsAndARunWithLogsShowsThem) {
    TCFeXml venda = VendaJanela(7);
    // A bar code standing for the product that no product owns: logged.
    venda.Itens[0].cProd = QStringLiteral("7891000100103");
    venda.Itens[0].cEAN = venda.Itens[0].cProd;
    Gravar(QStringLiteral("v7.xml"), TextoCFe(venda));
    janela_->SetTipoImportacao(1);
    janela_->SetPasta(xml_.Caminho());
    EsperarLista(1);

    janela_->DT_PadraoXML->setText(QStringLiteral("31/02/2024"));
    Processar();
    ASSERT_EQ(msg_->Mensagens().size(), 1);
    EXPECT_EQ(msg_->Mensagens()[0].Texto, QStringLiteral("Utilize uma data padrão válida!"));
    EXPECT_EQ(msg_->Mensagens()[0].Tipo, tmpErro);
    EXPECT_TRUE(Existe(QStringLiteral("v7.xml")));
    EXPECT_EQ(IniGravado().path, QString());

    janela_->DT_PadraoXML->setText(QStringLiteral("05/03/2024"));
    Processar();
    EXPECT_TRUE(Existe(QStringLiteral("NaoImportados/v7.xml")));
    EXPECT_EQ(Textos(),
              QStringList({QStringLiteral("Processo de Importação finalizado com Logs.")}));
    EXPECT_EQ(janela_->TipoImportacao(), 0);
    EXPECT_EQ(janela_->PC_XMLNFE->currentWidget(), janela_->TS_LOG);
    EXPECT_EQ(IniGravado().DataPadrao, QStringLiteral("05/03/2024"));
}

}  // namespace
