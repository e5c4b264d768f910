// An own-issue NF-e already booked for the taxpayer is not stored again, from any folder and by
// either run; another taxpayer's booking of the same key does not block it.

#include "TesteImportaXml.h"

using namespace TesteImportaXml;

namespace {

class ImportaXmlDuplicado : public ImportacaoXml {
  protected:
    void SetUp() override {
        ImportacaoXml::SetUp();
        nfe_.Itens = ItensPadrao();
        texto_ = TextoNFe(nfe_);
        chave_ = Chave(nfe_);
    }
    QString LinhaDuplicado(const QString& Nome) const {
        return QStringLiteral("XML PROCESSADA LOG | NFe") + chave_ + QStringLiteral(" | ") + Nome +
               QStringLiteral(" --> Documento já Cadastrado");
    }

    TNFeXml nfe_;
    QString texto_;
    QString chave_;
};

TEST_F(ImportaXmlDuplicado, SameDocumentFromAnotherFolderByEitherRunIsNotStoredAgain) {
    GravarXml(QStringLiteral("nfe.xml"), texto_, QStringLiteral("janeiro"));
    importador_->ImportaPastaXml(Pasta() + QStringLiteral("janeiro"));
    ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 1);

    GravarXml(QStringLiteral("nfe.xml"), texto_, QStringLiteral("copia"));
    importador_->ImportaPastaXml(Pasta() + QStringLiteral("copia/"));
    const QString avulso =
        GravarXml(QStringLiteral("avulsa.xml"), texto_, QStringLiteral("avulsa"));
    importador_->ImportarXml(avulso);

    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), 1);
    EXPECT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal_item")), 2);
    const struct {
        QString pasta, nome;
    } casos[] = {{QStringLiteral("copia"), QStringLiteral("nfe.xml")},
                 {QStringLiteral("avulsa"), QStringLiteral("avulsa.xml")}};
    for (const auto& c : casos) {
        const QString nao = c.pasta + QStringLiteral("/NaoImportados/");
        EXPECT_TRUE(Existe(nao + c.nome)) << c.pasta.toStdString();
        const QStringList linhas = LinhasLog(nao + QStringLiteral("XML_Não_Processados.txt"));
        ASSERT_EQ(linhas.size(), 1) << c.pasta.toStdString();
        EXPECT_TRUE(linhas[0].endsWith(LinhaDuplicado(c.nome))) << linhas[0].toStdString();
    }
}

TEST_F(ImportaXmlDuplicado, AnotherTaxpayersEntryOfTheKeyBlocksNothing) {
    Executar(QStringLiteral(
                 "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                 "nom_participante, cnpj_licenca) VALUES ('%1', '%2', 'Emitente', '%3');"
                 "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                 "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                 "chv_escrita, cod_fmodelo, cod_fsituacao, chv_nfe, cnpj_licenca) VALUES ('%1', "
                 "'%1', nextval('seq_fdocto_fiscal'), '2', '%2', 'VOLMERIK  ', 202403, '55', "
                 "'00', '%4', '%3')")
                 .arg(kOutroContribImp, kEstabImp, kLicencaImp, chave_));
    const QString arquivo = GravarXml(QStringLiteral("nfe.xml"), texto_);

    importador_->ImportarXml(arquivo);

    EXPECT_EQ(
        Contar(
            QStringLiteral("tab_fdocto_fiscal"),
            QStringLiteral("cod_fcontribuinte = '%1' and chv_nfe = '%2'").arg(kContribImp, chave_)),
        1);
    EXPECT_TRUE(Existe(QStringLiteral("Processado/nfe.xml")));
}

}  // namespace
