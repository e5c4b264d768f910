// The supplier-product credential: its key is the MD5 of the eight identifying values joined by
// "|", stored at insert, and a read by the same values finds it (up to the server date, within
// the tenant), so an item completing its credential twice stores one.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDate>
#include <functional>
#include <memory>
#include <vector>

#include "BancoEsquemaTeste.h"
#include "TesteXml.h"
#include "U_ClientDataSet.h"
#include "U_CredencialProduto.h"
#include "U_Field.h"

namespace {

const QString kLicencaCred = QStringLiteral("31222333000181");
const QString kContribCred = QStringLiteral("31222333000181");

class CredencialProduto : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        BancoEsquemaTeste::Executar(*c_, QStringLiteral("DELETE FROM tab_fcredencial_produto"));
    }
    void TearDown() override { c_.reset(); }

    TNegocioPtr<TCredencialProduto> Nova(const QString& Gtin = QStringLiteral("7891234567895"),
                                         const QString& Produto = QStringLiteral("P1")) {
        auto cred = TClasseNegocio::Novo<TCredencialProduto>(c_.get());
        cred->Setcnpj_licenca(kLicencaCred);
        cred->cod_fcontribuinte = kContribCred;
        cred->cod_ftipo_ativ_item = 0;
        cred->cod_fproduto = Produto;
        cred->cod_fgtin = Gtin;
        cred->cod_fparticipante = QStringLiteral("11222333000181");
        cred->cod_eproduto = QStringLiteral("ABC-1");
        cred->cod_fncm = QStringLiteral("73181500");
        cred->cod_ftipi = 0;
        return cred;
    }
    // How an item completes its credential: read by key, insert when nothing was read. True
    // when it inserted.
    bool Completar(TCredencialProduto& cred) {
        cred.Ler();
        if (!cred.DataSetLido()->IsEmpty())
            return false;
        cred.Incluir();
        c_->CommitTransaction();
        return true;
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    int Quantas() {
        return Valor(QStringLiteral("select count(*) from tab_fcredencial_produto")).toInt();
    }

    std::unique_ptr<TConexaoServidor> c_;
};

QString Md5(const QString& texto) {
    return QString::fromLatin1(
        QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Md5).toHex());
}

TEST_F(CredencialProduto, GravaUmaVezComAChaveDosOitoValores) {
    auto cred = Nova();
    EXPECT_TRUE(Completar(*cred));
    const QString chave =
        Md5(QStringLiteral("31222333000181|0|P1|7891234567895|11222333000181|ABC-1|73181500|0"));
    EXPECT_EQ(cred->CalculaChaveMD5(), chave);
    EXPECT_EQ(Valor(QStringLiteral("select concat(chv_credencial_produto, ' ', cnpj_licenca, "
                                   "' ', (dta_cadastro = current_date)::text, ' ', "
                                   "(cod_credencial > 0)::text) from tab_fcredencial_produto")),
              chave + QStringLiteral(" ") + kLicencaCred + QStringLiteral(" true true"));

    auto mesma = Nova();
    EXPECT_FALSE(Completar(*mesma));
    EXPECT_EQ(mesma->chv_credencial_produto, chave);
    EXPECT_EQ(Quantas(), 1);
}

TEST_F(CredencialProduto, CadaValorIdentificadorDaOutraCredencial) {
    ASSERT_TRUE(Completar(*Nova()));
    const std::vector<std::function<void(TCredencialProduto&)>> mudancas = {
        [](TCredencialProduto& c) { c.cod_fgtin = QStringLiteral("7891234567888"); },
        [](TCredencialProduto& c) { c.cod_fparticipante = QStringLiteral("99888777000166"); },
        [](TCredencialProduto& c) { c.cod_fncm = QStringLiteral("73181600"); },
        [](TCredencialProduto& c) { c.cod_ftipi = 1; },
        [](TCredencialProduto& c) { c.cod_eproduto = QStringLiteral("abc-1"); },
    };
    for (const auto& muda : mudancas) {
        auto cred = Nova();
        muda(*cred);
        EXPECT_TRUE(Completar(*cred));
    }
    EXPECT_EQ(Quantas(), 6);
    EXPECT_EQ(Valor(QStringLiteral(
                  "select count(distinct chv_credencial_produto) from tab_fcredencial_produto")),
              QStringLiteral("6"));
}

TEST_F(CredencialProduto, SeparadorEGtinVazio) {
    // ("12", "3") and ("1", "23") must not meet in one key.
    EXPECT_NE(Nova(QStringLiteral("3"), QStringLiteral("12"))->CalculaChaveMD5(),
              Nova(QStringLiteral("23"), QStringLiteral("1"))->CalculaChaveMD5());
    // An empty GTIN still gives a key, and completing twice stores one credential.
    auto semGtin = Nova(QString());
    EXPECT_EQ(semGtin->CalculaChaveMD5(),
              Md5(QStringLiteral("31222333000181|0|P1||11222333000181|ABC-1|73181500|0")));
    EXPECT_TRUE(Completar(*semGtin));
    EXPECT_FALSE(Completar(*Nova(QString())));
    EXPECT_EQ(Quantas(), 1);
}

TEST_F(CredencialProduto, DataFuturaOuOutraLicencaNaoEncontram) {
    ASSERT_TRUE(Completar(*Nova()));
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("UPDATE tab_fcredencial_produto SET dta_cadastro = current_date + 1"));
    EXPECT_TRUE(Completar(*Nova()));
    EXPECT_EQ(Quantas(), 2);

    auto outraLicenca = Nova();
    outraLicenca->Setcnpj_licenca(QStringLiteral("99888777000166"));
    outraLicenca->Ler();
    EXPECT_TRUE(outraLicenca->DataSetLido()->IsEmpty());
}

TEST_F(CredencialProduto, CopiaDeDataSetEInclusaoEmLote) {
    auto original = Nova();
    original->cod_eproduto = QStringLiteral("D'Ávila 1");
    ASSERT_TRUE(Completar(*original));
    TClientDataSet ds;
    c_->AbrirSQL(QStringLiteral("select * from tab_fcredencial_produto"), ds);
    ds.First();

    auto copia = TClasseNegocio::Novo<TCredencialProduto>(c_.get());
    copia->DataSetToAtributoFixo(&ds);
    EXPECT_EQ(copia->chv_credencial_produto, original->chv_credencial_produto);
    EXPECT_EQ(copia->cod_eproduto, QStringLiteral("D'Ávila 1"));
    EXPECT_EQ(copia->dta_cadastro, original->dta_cadastro);
    EXPECT_GT(copia->cod_credencial, original->cod_credencial);

    ds.Edit();
    ds.FieldByName(QStringLiteral("COD_CREDENCIAL"))->SetValue(copia->cod_credencial);
    ds.Post();
    c_->ExecutarSQL(copia->MontarSQLInclusaoIntegracao(&ds), 0);
    c_->CommitTransaction();
    EXPECT_EQ(Valor(QStringLiteral("select count(distinct concat(chv_credencial_produto, "
                                   "cod_eproduto, dta_cadastro, cnpj_licenca)) || '/' || count(*) "
                                   "from tab_fcredencial_produto")),
              QStringLiteral("1/2"));
}

}  // namespace
