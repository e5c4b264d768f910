// Units of measure: the checks in their order, deletion without checks, lookups kept to one
// taxpayer, the association number of the ERP's store table, and the integration insert.

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_UndMedida.h"
#include "U_VorstalException.h"

namespace {

// Runs the unit-of-measure class against a PostgreSQL test database. Before each test, SetUp
// rebuilds a private schema, registers three taxpayers and clears their units from
// public.tab_funidade, so counts start at zero. A test fills units through Unidade, writes them
// with Incluir, Alterar, Excluir or the integration SQL, and reads the rows back over the same
// connection with Valor, Contar and Linhas. The private schema only holds the store table that the
// association tests create in it.
const QString kEsquema = QStringLiteral("teste_undmedida");
const QString kA = QStringLiteral("11111111000191");
const QString kB = QStringLiteral("22222222000191");
// A taxpayer registered without its tenant.
const QString kSemLicenca = QStringLiteral("33333333000191");

class UndMedida : public ::testing::Test {
  protected:
    void SetUp() override {
        // The leading DROP clears a schema left by an interrupted run. On conflict, coalesce keeps
        // a tenant already registered and fills only a null one; for the third taxpayer both sides
        // may be null, so it stays without tenant. The units are deleted last, for these three
        // taxpayers only.
        TesteBanco::Executar(
            QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; CREATE SCHEMA %1;"
                           "INSERT INTO public.tab_fcontribuinte (cod_fcontribuinte, "
                           "nom_contribuinte, cnpj_licenca) VALUES ('%2', 'A', '%2'), "
                           "('%3', 'B', '%3'), ('%4', 'C', null) ON CONFLICT (cod_fcontribuinte) "
                           "DO UPDATE SET cnpj_licenca = coalesce(tab_fcontribuinte.cnpj_licenca, "
                           "excluded.cnpj_licenca);"
                           "DELETE FROM public.tab_funidade WHERE cod_fcontribuinte IN "
                           "('%2', '%3', '%4');")
                .arg(kEsquema, kA, kB, kSemLicenca));
        c_ = BancoEsquemaTeste::NovaConexao(kEsquema);
    }
    void TearDown() override {
        // The connection goes before the schema: a transaction left open by a failed test could
        // hold locks that would keep DROP SCHEMA waiting.
        c_.reset();
        TesteBanco::Executar(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(kEsquema));
    }

    // Only fills the object; nothing reaches the table until the caller runs Incluir, Alterar or
    // the like. The object gets the raw connection pointer, so it must not be used after TearDown
    // resets c_.
    TNegocioPtr<TUndMedida> Unidade(const QString& contribuinte, const QString& codigo,
                                    const QString& descricao, qint64 wms = 0,
                                    const QString& sistema = QStringLiteral("LEDRAVON01")) {
        auto u = TClasseNegocio::Novo<TUndMedida>(c_.get());
        u->Cod_FContribuinte = contribuinte;
        u->cod_FUnidade = codigo;
        u->Des_Unidade = descricao;
        u->wms_num_casas_decimais = wms;
        u->Cod_FSistema = sistema;
        return u;
    }
    void Executar(const QString& sql) { BancoEsquemaTeste::Executar(*c_, sql); }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    // "code|description" of each row of a lookup, in its order.
    QStringList Linhas(const QString& sql) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName(QStringLiteral("chave_combo"))->AsString() + QLatin1Char('|') +
                     ds.FieldByName(QStringLiteral("DESC_Combo"))->AsString();
        return r;
    }
    // The count comes back as text, hence the comparisons with "0" or "2". The taxpayer is joined
    // into the literal unescaped, so pass only values without quotes.
    QString Contar(const QString& contribuinte) {
        return Valor(
            QStringLiteral("select count(*) from tab_funidade where cod_fcontribuinte = '") +
            contribuinte + QLatin1Char('\''));
    }

    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(UndMedida, ChecksRefuseBadUnitsInTheirOrderAndNothingIsWritten) {
    struct Caso {
        const char* codigo;
        const char* descricao;
        qint64 wms;
        const char* mensagem;
    };
    // Each row breaks one rule and meets the others, so the message tells which check refused it:
    // "QUILO" has five characters against a limit of four, 123456 has six digits against five, and
    // " kg " equals "KG" once blanks and case are ignored.
    const Caso casos[] = {
        {"  ", "Quilo", 0, "O código da Unidade é obrigatório!"},
        {"QUILO", "Quilograma", 0,
         "O código da unidade de medida deve ter no máximo quatro carateres!"},
        {"KG", "Quilograma", 123456, "O código WMS deve ter no máximo cinco carateres!"},
        {"KG", "   ", 0, "A descrição da Unidade é obrigatória!"},
        {"KG", " kg ", 0, "O código da Unidade igual descrição da Unidade - Inválida!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        auto u = Unidade(kA, QString::fromUtf8(caso.codigo), QString::fromUtf8(caso.descricao),
                         caso.wms);
        try {
            // An accepted unit is recorded as a failure and the loop goes on to the next case; an
            // exception of an unrelated type is not caught here and ends the test.
            u->Incluir();
            ADD_FAILURE() << "accepted";
        } catch (const EVorstalAlert& e) {
            EXPECT_EQ(e.Message2, QString::fromUtf8(caso.mensagem));
        }
    }
    EXPECT_EQ(Contar(kA), QStringLiteral("0"));
    // The limits themselves pass.
    auto u = Unidade(kA, QStringLiteral("KG"), QStringLiteral("Quilograma"), 99999);
    // 99999 is the largest number of five digits, so it passes where 123456 was refused.
    u->Incluir();
    EXPECT_EQ(Contar(kA), QStringLiteral("1"));
}

TEST_F(UndMedida, DeletionRunsNoCheck) {
    Unidade(kA, QStringLiteral("UN"), QStringLiteral("Unidade"))->Incluir();
    // The empty description would be refused on insert, so the row's disappearance shows that
    // Excluir does not run those checks.
    auto u = Unidade(kA, QStringLiteral("UN"), QString());
    u->Excluir();
    EXPECT_EQ(Contar(kA), QStringLiteral("0"));
}

TEST_F(UndMedida, LookupsKeepToOneTaxpayerAndFindTheCodeWithoutCaseOrBlanks) {
    // Both taxpayers own a KG with different descriptions, so a lookup that mixed them up would
    // show the wrong text or an extra row.
    Unidade(kA, QStringLiteral("KG"), QStringLiteral("Quilograma"))->Incluir();
    Unidade(kA, QStringLiteral("CX"), QStringLiteral("Caixa"))->Incluir();
    Unidade(kB, QStringLiteral("KG"), QStringLiteral("Quilo de B"))->Incluir();
    Unidade(kB, QStringLiteral("PC"), QStringLiteral("Peça"))->Incluir();

    // An empty search text lists all the taxpayer's units. CX comes before KG although it was
    // inserted later, so the order is the query's own.
    EXPECT_EQ(Linhas(TUndMedida::SQLComboUnidade(QString(), kA)),
              (QStringList{QStringLiteral("CX|CX - Caixa"), QStringLiteral("KG|KG - Quilograma")}));
    // "pe" would find "Peça", but that unit belongs to the other taxpayer.
    EXPECT_EQ(Linhas(TUndMedida::SQLComboUnidade(QStringLiteral("pe"), kA)), QStringList());
    // The search text matches the description without regard to case, and A's "Quilograma" stays
    // out although it also begins with "quilo".
    EXPECT_EQ(Linhas(TUndMedida::SQLComboUnidade(QStringLiteral("quilo"), kB)),
              QStringList{QStringLiteral("KG|KG - Quilo de B")});
    EXPECT_EQ(Linhas(TUndMedida::SQLComboUnidadeChave(QStringLiteral(" kg "), kA)),
              QStringList{QStringLiteral("KG|KG - Quilograma")});
    EXPECT_EQ(Linhas(TUndMedida::SQLComboUnidadeChave(QStringLiteral("PC"), kA)), QStringList());
    // Quotes in the taxpayer or the value stay inside their literals.
    EXPECT_EQ(Linhas(TUndMedida::SQLComboUnidade(QStringLiteral("%"),
                                                 kA + QStringLiteral("' or 'x'='x"))),
              QStringList());
    EXPECT_EQ(Linhas(TUndMedida::SQLComboUnidadeChave(QStringLiteral("kg' or 'x'='x"), kA)),
              QStringList());

    // Only the taxpayer is filled, as the list needs no code: of the four units stored above, the
    // two of B come back.
    auto u = Unidade(kB, QString(), QString());
    TClientDataSet ds;
    c_->AbrirSQL(u->SQLListaCadastro(), ds);
    EXPECT_EQ(ds.RecordCount(), 2);
}

TEST_F(UndMedida, WithoutTheErpTableTwoUnitsOfOneTransactionCommitWithoutAssociation) {
    // Both inserts share one transaction. In PostgreSQL a failed statement makes the following
    // ones fail until a rollback, so an unguarded query on the absent store table would stop the
    // second insert.
    c_->StartTransaction();
    auto u = Unidade(kA, QStringLiteral("KG"), QStringLiteral("Quilograma"));
    // A date is given on purpose: the check below expects dta_ult_alteracao to be null all the
    // same.
    u->dta_ult_alteracao = TDateTime::FromQDate(QDate(2024, 3, 1));
    u->Incluir();
    TClientDataSet linha;
    c_->AbrirSQL(QStringLiteral("select '%1' as cod_fcontribuinte, 'CX' as cod_funidade, "
                                "'Caixa' as des_unidade, 'TARQUELO01' as cod_fsistema, "
                                "'0' as flg_status_reg, '2' as wms_num_casas_decimais")
                     .arg(kA),
                 linha);
    // This only builds the statement from the row; ExecutarSQL runs it. Without the store table
    // the association column is left out of the text altogether, and so ends up null.
    const QString sql = u->MontarSQLInclusaoIntegracao(&linha);
    EXPECT_FALSE(sql.contains(QStringLiteral("lj_associacao"))) << sql.toStdString();
    c_->ExecutarSQL(sql);
    c_->CommitTransaction();

    EXPECT_EQ(Contar(kA), QStringLiteral("2"));
    // A count of 2 covers both paths, the object's own insert and the integration one.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_funidade where cod_fcontribuinte = "
                                   "'%1' and lj_associacao is null and dta_ult_alteracao is null")
                        .arg(kA)),
              QStringLiteral("2"));
    EXPECT_EQ(Valor(QStringLiteral("select wms_num_casas_decimais from tab_funidade where "
                                   "cod_fcontribuinte = '%1' and cod_funidade = 'CX'")
                        .arg(kA)),
              QStringLiteral("2"));
}

TEST_F(UndMedida, TheAssociationNumberComesFromTheErpTableAndAFailureGivesZero) {
    auto u = Unidade(kA, QStringLiteral("KG"), QStringLiteral("Quilograma"));
    // A store table the program cannot read: 0, and the open transaction goes on.
    Executar(QStringLiteral("create table %1.rclojas (lj_outro numeric(5))").arg(kEsquema));
    c_->StartTransaction();
    u->Incluir();
    // The table exists but lacks the columns that the working version below has, so the lookup
    // fails and gives 0 instead of throwing.
    EXPECT_EQ(u->GetAssociacao(kA), 0);
    // This insert succeeds only if the failed lookup did not leave the transaction aborted.
    Unidade(kA, QStringLiteral("CX"), QStringLiteral("Caixa"))->Incluir();
    c_->CommitTransaction();
    EXPECT_EQ(Contar(kA), QStringLiteral("2"));

    // The store table is rebuilt with one store, so taxpayer A maps to 77 and B, which has no row,
    // to 0.
    Executar(QStringLiteral("drop table %1.rclojas; create table %1.rclojas (lj_cgc varchar(14), "
                            "lj_associacao numeric(10)); insert into %1.rclojas values ('%2', 77)")
                 .arg(kEsquema, kA));
    EXPECT_EQ(u->GetAssociacao(kA), 77);
    EXPECT_EQ(u->GetAssociacao(kB), 0);
    TClientDataSet linha;
    // The status and the decimal places are empty strings here, and the insert must still run with
    // them.
    c_->AbrirSQL(QStringLiteral("select '%1' as cod_fcontribuinte, 'PC' as cod_funidade, "
                                "'Peça' as des_unidade, 'LEDRAVON01' as cod_fsistema, "
                                "'' as flg_status_reg, '' as wms_num_casas_decimais")
                     .arg(kA),
                 linha);
    c_->ExecutarSQL(u->MontarSQLInclusaoIntegracao(&linha));
    c_->CommitTransaction();
    // The 77 found in the store table must reach the row written by the integration insert.
    EXPECT_EQ(Valor(QStringLiteral("select lj_associacao from tab_funidade where "
                                   "cod_fcontribuinte = '%1' and cod_funidade = 'PC'")
                        .arg(kA)),
              QStringLiteral("77"));
}

TEST_F(UndMedida, AUnitOfTheErpLoadSaves) {
    // The system code differs from the default of Unidade, so the check shows that the given one
    // is stored.
    Unidade(kA, QStringLiteral("LT"), QStringLiteral("Litro"), 3, QStringLiteral("TARQUELO01"))
        ->Incluir();
    EXPECT_EQ(Valor(QStringLiteral("select cod_fsistema from tab_funidade where "
                                   "cod_fcontribuinte = '%1'")
                        .arg(kA)),
              QStringLiteral("TARQUELO01"));
}

TEST_F(UndMedida, AUnitAlwaysCarriesItsTenant) {
    // The row is found by unit code alone, so each unit stored in this test needs its own code. A
    // null tenant shows as '<nulo>' instead of passing for an empty text.
    const auto licenca = [this](const QString& codigo) {
        return Valor(QStringLiteral("select coalesce(cnpj_licenca, '<nulo>') from tab_funidade "
                                    "where cod_funidade = '%1'")
                         .arg(codigo));
    };
    // Without a tenant of its own, the unit takes its taxpayer's: on insert, on update and in
    // the integration insert.
    auto u = Unidade(kA, QStringLiteral("KG"), QStringLiteral("Quilograma"));
    u->Incluir();
    EXPECT_EQ(licenca(QStringLiteral("KG")), kA);
    // A new object with no tenant set, so Alterar has to find the taxpayer's tenant by itself
    // rather than reuse one from the insert.
    auto alterada = Unidade(kA, QStringLiteral("KG"), QStringLiteral("Quilo"));
    alterada->Alterar();
    EXPECT_EQ(licenca(QStringLiteral("KG")), kA);
    TClientDataSet linha;
    c_->AbrirSQL(QStringLiteral("select '%1' as cod_fcontribuinte, 'CX' as cod_funidade, "
                                "'Caixa' as des_unidade, 'TARQUELO01' as cod_fsistema, "
                                "'0' as flg_status_reg, '2' as wms_num_casas_decimais")
                     .arg(kB),
                 linha);
    c_->ExecutarSQL(Unidade(kB, QString(), QString())->MontarSQLInclusaoIntegracao(&linha));
    c_->CommitTransaction();
    EXPECT_EQ(licenca(QStringLiteral("CX")), kB);
    // The object's own tenant is the one written.
    auto propria = Unidade(kA, QStringLiteral("LT"), QStringLiteral("Litro"));
    // B's tenant on a unit of taxpayer A: the two differ, so the result tells which one was
    // written.
    propria->Setcnpj_licenca(kB);
    propria->Incluir();
    EXPECT_EQ(licenca(QStringLiteral("LT")), kB);

    // Neither the object nor its taxpayer has one: refused, nothing written.
    auto sem = Unidade(kSemLicenca, QStringLiteral("PC"), QStringLiteral("Peça"));
    try {
        sem->Incluir();
        ADD_FAILURE() << "stored without tenant";
    } catch (const EVorstalException& e) {
        // Both message fields are joined, so the taxpayer's code may stand in either.
        EXPECT_TRUE((e.Message + e.Message2).contains(kSemLicenca))
            << (e.Message + e.Message2).toStdString();
    }
    // The dataset still holds the CX row and is closed before it takes the next query.
    linha.Close();
    c_->AbrirSQL(QStringLiteral("select '%1' as cod_fcontribuinte, 'PC' as cod_funidade, "
                                "'Peça' as des_unidade, 'TARQUELO01' as cod_fsistema, "
                                "'0' as flg_status_reg, '2' as wms_num_casas_decimais")
                     .arg(kSemLicenca),
                 linha);
    // The refusal comes while the SQL is being built, so there is no statement to run.
    EXPECT_THROW(sem->MontarSQLInclusaoIntegracao(&linha), EVorstalAlert);
    EXPECT_EQ(Contar(kSemLicenca), QStringLiteral("0"));
}

}  // namespace
