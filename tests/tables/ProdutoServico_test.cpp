// Product-to-service codes: the emitter type, the municipality of an imported service invoice
// (matched by its exact name), the checks, and the list with the taxpayer's own description.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "PastaTemporaria.h"
#include "U_Aplicacao.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_Log.h"
#include "U_Municipio.h"
#include "U_PRODUTO_SERVICO.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"
#include "VariavelDeAmbiente.h"

namespace {

const QString kEsquema = QStringLiteral("teste_produtoservico");
const QString kA = QStringLiteral("33333333000191");
const QString kB = QStringLiteral("44444444000191");
const QString kTerceiro = QStringLiteral("55555555000191");

// Works with a product table in a schema of its own, next to service rows in the public one. kA is
// the logged taxpayer, kB another one with the same product code, and kTerceiro has no rows at
// all.
class ProdutoServico : public ::testing::Test {
  protected:
    // Dropping the schema first clears what an interrupted run may have left. Product P exists
    // three times, as types 4 and 0 for kA and as type 0 for kB, so that a join on too few columns
    // shows up as extra rows in the list.
    void SetUp() override {
        // The product register comes later: the test keeps its own, keyed like it.
        TesteBanco::Executar(
            QStringLiteral(
                "DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1;"
                "CREATE TABLE %1.tab_fproduto (cod_fcontribuinte varchar(14), cod_fproduto "
                "varchar(60), cod_ftipo_ativ_item numeric(2), des_produto varchar(120), "
                "PRIMARY KEY (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item));"
                "INSERT INTO %1.tab_fproduto VALUES ('%2', 'P', 4, 'Produto de A (tipo 4)'),"
                "('%2', 'P', 0, 'Produto de A'), ('%3', 'P', 0, 'Produto de B');"
                "DELETE FROM public.tab_fproduto_servico WHERE cod_fcontribuinte IN ('%2', '%3');"
                "INSERT INTO public.tab_fproduto_servico (cod_fcontribuinte, cod_fmunicipio, "
                "cod_fproduto, cod_fservico, cod_fitem_lei) VALUES "
                "('%2', 3550308, 'P', '02800', '14.01'), ('%3', 3550308, 'P', '02801', '14.01')")
                .arg(kEsquema, kA, kB));
        // The connection is opened once the schema exists and is given its name, so that queries
        // naming tab_fproduto without a schema find the test's table.
        c_ = BancoEsquemaTeste::NovaConexao(kEsquema);
        ps_ = TClasseNegocio::Novo<TProduto_Servico>(c_.get());
        ps_->Setcnpj_licenca(kA);
    }
    void TearDown() override {
        // ps_ was created with a pointer to the connection, so it goes first. The connection is
        // closed before the schema is dropped, because a transaction left open on it could hold
        // locks that the drop would wait for.
        ps_.reset();
        c_.reset();
        TesteBanco::Executar(
            QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; DELETE FROM "
                           "public.tab_fproduto_servico WHERE cod_fcontribuinte IN ('%2', '%3')")
                .arg(kEsquema, kA, kB));
    }
    // An imported service-invoice line.
    qint64 Municipio(const QString& prestador, const QString& tomador, const QString& cidadePrest,
                     const QString& cidadeTom) {
        TClientDataSet ds;
        // A select without a table makes a one-row dataset with the columns of an imported line.
        // The four values go into a single arg call, so a percent sign inside one of them is not
        // taken for a placeholder.
        c_->AbrirSQL(
            QStringLiteral("select %1 as cnpj_prestador, %2 as cnpj_tomador, "
                           "%3 as Cidade_Prestador, %4 as Cidade_Tomador")
                .arg(TConexaoServidor::Texto(prestador), TConexaoServidor::Texto(tomador),
                     TConexaoServidor::Texto(cidadePrest), TConexaoServidor::Texto(cidadeTom)),
            ds);
        return ps_->PegarMunicipioServico(&ds);
    }

    // Members are destroyed in reverse order, so the connection has to stay declared before the
    // object that uses it.
    std::unique_ptr<TConexaoServidor> c_;
    TNegocioPtr<TProduto_Servico> ps_;
};

TEST_F(ProdutoServico, TheEmitterTypeSaysWhichPartyTheTaxpayerIs) {
    EXPECT_EQ(ps_->PegarTipoEmitente(kA, kTerceiro), QStringLiteral("0"));
    EXPECT_EQ(ps_->PegarTipoEmitente(kTerceiro, kA), QStringLiteral("1"));
    // kB has rows in the database but is not the logged taxpayer, so with kTerceiro on the other
    // side neither party matches and the answer is "9".
    EXPECT_EQ(ps_->PegarTipoEmitente(kTerceiro, kB), QStringLiteral("9"));
}

TEST_F(ProdutoServico, TheServiceTakesTheProvidersCityOnlyWhenTheTaxpayerProvidedIt) {
    const QString sp = QStringLiteral("São Paulo");
    const QString campinas = QStringLiteral("Campinas");
    // The provider is kA, so its city counts: São Paulo, 3550308. In the next two calls the
    // provider is kTerceiro and the customer's Campinas, 3509502, is taken, even when the customer
    // is not kA either.
    EXPECT_EQ(Municipio(kA, kTerceiro, sp, campinas), 3550308);
    EXPECT_EQ(Municipio(kTerceiro, kA, sp, campinas), 3509502);
    EXPECT_EQ(Municipio(kTerceiro, kB, sp, campinas), 3509502);
    // The name is matched exactly, once the blanks a fixed-width file pads it with are gone.
    EXPECT_EQ(Municipio(kA, kTerceiro, QStringLiteral("SAO PAULO"), campinas), 0);
    // Only the padding is forgiven: the unaccented name above gives 0, the same code that Incluir
    // refuses as an invalid municipality.
    EXPECT_EQ(Municipio(kA, kTerceiro, QStringLiteral("São Paulo   "), campinas), 3550308);
}

TEST_F(ProdutoServico, ASharedNameGivesTheLowestCodeAndAnAlertInTheLog) {
    PastaTemporaria pasta;
    // The variable is set before the first lookup, so that the alert is written under the
    // temporary folder. The folder is declared first and is therefore destroyed last, after the
    // guard for the variable.
    VariavelDeAmbiente app("LEDRAVON_APP_DIR", pasta.Caminho().toLocal8Bit());
    auto m = TClasseNegocio::Novo<TMunicipio>(c_.get());
    // Bom Jesus belongs to several municipalities, among them 2201903 and 4302303; the lowest code
    // is returned and the alert has to name the other.
    EXPECT_EQ(m->PegarCodigoMunicipio(QStringLiteral("Bom Jesus")), 2201903);
    EXPECT_EQ(m->PegarCodigoMunicipio(QStringLiteral("Campinas")), 3509502);
    QFile log(TLog::PastaDoDia() + Aplicacao::NomeExecutavel() + QStringLiteral(".log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is written in Windows-1252 with CRLF line ends, so it is decoded before it is split.
    // Other kinds of entry may be there, hence the filter.
    const QStringList alertas = Win1252::Decodificar(log.readAll())
                                    .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                                    .filter(QStringLiteral("[ALERTA]"));
    // Exactly one alert: Campinas has a single match and must not add another.
    ASSERT_EQ(alertas.size(), 1);
    EXPECT_TRUE(alertas[0].contains(QStringLiteral("\"Bom Jesus\"")));
    EXPECT_TRUE(alertas[0].contains(QStringLiteral("4302303")));
}

TEST_F(ProdutoServico, MunicipalitiesAreOfferedWithTheirStateAndImportedSafely) {
    auto m = TClasseNegocio::Novo<TMunicipio>(c_.get());
    TClientDataSet ds;
    // The cast chooses the overload that looks up a code; the one taking a QString searches the
    // text.
    c_->AbrirSQL(TMunicipio::SQLComboMunicipio(qint64(3550308)), ds);
    ASSERT_EQ(ds.RecordCount(), 1);
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DESC_Combo"))->AsString(),
              QStringLiteral("3550308 - São Paulo - SP"));
    // The state is part of the searched text, so typing it narrows the result to one row.
    c_->AbrirSQL(TMunicipio::SQLComboMunicipio(QStringLiteral("são paulo - sp")), ds);
    EXPECT_EQ(ds.RecordCount(), 1);

    // The import's insert: a code that is not a number stays a text, which the server refuses.
    const auto linha = [&](const QString& codigo) {
        // The code travels as text, just as an import delivers it. The doubled quote reaches the
        // dataset as Pau D'Arco, so the insert being built has to double it again.
        c_->AbrirSQL(QStringLiteral("select %1 as COD_FMUNICIPIO, 'Pau D''Arco' as DES_MUNICIPIO, "
                                    "date '2024-01-31' as DTA_MUNICIPIO")
                         .arg(TConexaoServidor::Texto(codigo)),
                     ds);
        return m->MontarSQLInclusaoIntegracao(&ds);
    };
    // The inserts go into the real municipality table, so they run inside a transaction that is
    // rolled back at the end.
    c_->StartTransaction();
    c_->ExecutarSQL(linha(QStringLiteral("9999901")));
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  *c_, QStringLiteral("select concat(des_municipio, '|', dta_municipio) from "
                                      "tab_fmunicipio where cod_fmunicipio = 9999901")),
              QStringLiteral("Pau D'Arco|2024-01-31"));
    // Kept as one literal, this text cannot be converted to a number and the insert fails. Pasted
    // in bare, it would end the insert early and run the delete.
    EXPECT_THROW(c_->ExecutarSQL(linha(QStringLiteral("1); delete from tab_fmunicipio; --"))),
                 EVorstalException);
    // The count shows that no municipality was lost and that the transaction can still be used
    // after the refused insert. It is a lower bound because 9999901 is still in the table at this
    // point.
    EXPECT_GE(BancoEsquemaTeste::Valor(*c_, QStringLiteral("select count(*) from tab_fmunicipio"))
                  .toInt(),
              5570);
    c_->RollBackTransaction();
}

TEST_F(ProdutoServico, ChecksRefuseIncompleteRowsInTheirOrder) {
    struct Caso {
        const char* contribuinte;
        qint64 municipio;
        const char* produto;
        const char* servico;
        const char* mensagem;
    };
    // Each line has a single bad value, so the message tells which check refused it. A product or
    // service made of one blank counts as missing.
    const Caso casos[] = {
        {"", 3550308, "Q", "1", "Código de contribuinte inválido!"},
        {"33333333000191", 0, "Q", "1", "Código de município inválido!"},
        {"33333333000191", 3550308, " ", "1", "Código de produto inválido!"},
        {"33333333000191", 3550308, "Q", " ", "Código de serviço inválido!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        ps_->cod_fcontribuinte = QString::fromUtf8(caso.contribuinte);
        ps_->cod_fmunicipio = caso.municipio;
        ps_->cod_fproduto = QString::fromUtf8(caso.produto);
        ps_->cod_fservico = QString::fromUtf8(caso.servico);
        // A plain try is used because the message is compared as well as the type. ADD_FAILURE
        // does not throw, so an accepted row is reported and the remaining cases still run.
        try {
            ps_->Incluir();
            ADD_FAILURE() << "accepted";
        } catch (const EVorstalError& e) {
            EXPECT_EQ(e.Message, QString::fromUtf8(caso.mensagem));
        }
    }
    // No other row uses product Q, so a count of zero shows that the refusals came before anything
    // was written.
    EXPECT_EQ(BancoEsquemaTeste::Valor(
                  *c_, QStringLiteral("select count(*) from tab_fproduto_servico where "
                                      "cod_fproduto = 'Q'")),
              QStringLiteral("0"));
}

TEST_F(ProdutoServico, TheListShowsTheTaxpayersOwnProductOnce) {
    ps_->cod_fcontribuinte = kA;
    ps_->cod_fmunicipio = 3550308;
    ps_->cod_fproduto = QStringLiteral("P");
    TClientDataSet ds;
    c_->AbrirSQL(ps_->SQLListaCadastro(), ds);
    // kA has one service row for P. Joined by product code alone it would come out three times,
    // and by taxpayer and code twice; one row with "Produto de A" means that type 0 was chosen
    // over type 4.
    ASSERT_EQ(ds.RecordCount(), 1);
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("des_produto"))->AsString(),
              QStringLiteral("Produto de A"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("des_municipio"))->AsString(),
              QStringLiteral("São Paulo"));
    // kB's row for the same product and city has 02801, so this value shows whose row was listed.
    // The leading zero is part of the code.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("cod_fservico"))->AsString(), QStringLiteral("02800"));
    // Quotes in the product code stay inside its literal.
    ps_->cod_fproduto = QStringLiteral("P' or 'x'='x");
    // If the quotes ended the literal, the condition would end in 'x'='x' and match rows. No
    // product has this whole text as its code, so the list must be empty.
    c_->AbrirSQL(ps_->SQLPesquisaPadrao(), ds);
    EXPECT_EQ(ds.RecordCount(), 0);
}

}  // namespace
