// The establishment's child rows: ECF units and their registration periods, the ECF lookup,
// block-1 indicators by period, substitute-taxpayer registrations and certificate passwords.

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "TesteTabelas.h"
#include "U_Certificado.h"
#include "U_ChaveCriptografia.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ECF.h"
#include "U_Estabelecimento.h"
#include "U_FuncoesBasicas.h"
#include "U_ListaFilhos.h"
#include "U_estabelecimento_escrita.h"
#include "U_estabelecimentoiest.h"

using namespace TesteRegistros;
using BancoEsquemaTeste::Valor;

namespace {

// All child rows here hang on one establishment. Its table row is inserted by SQL, and pai_ is an
// object carrying the same keys, from which the children learn where they belong; the tests never
// save pai_ itself.
class EstabelecimentoFilhos : public ::testing::Test {
  protected:
    // The order matters: the taxpayer comes first, then rows left by a stopped run are removed,
    // and only then is the establishment inserted, since a leftover one would have the same code.
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        BancoEsquemaTeste::Executar(*c_, SQLContribuintes());
        Limpar();
        // The establishment is the head office, so %1 serves as both taxpayer and establishment
        // code. Lookups below therefore pass kContribuinte twice.
        BancoEsquemaTeste::Executar(
            *c_, QStringLiteral("INSERT INTO tab_festabelecimento (cod_fcontribuinte, "
                                "cod_festabelecimento, nom_estabelecimento, cod_fmunicipio, "
                                "cnpj_licenca) VALUES ('%1', '%1', 'Matriz', 3550308, '%2')")
                     .arg(kContribuinte, kLicenca));
        pai_ = TClasseNegocio::Novo<TEstabelecimento>(c_.get());
        pai_->cod_fcontribuinte = kContribuinte;
        pai_->cod_festabelecimento = kContribuinte;
        pai_->Setcnpj_licenca(kLicenca);
    }
    void TearDown() override {
        // The parent was given a pointer to the connection, so it is released while c_ still
        // exists.
        pai_.reset();
        Limpar();
    }
    // Child tables are listed first and tab_festabelecimento last, so no child is left pointing at
    // a deleted establishment. The six deletes are sent as one text.
    void Limpar() {
        QString sql;
        for (const char* t :
             {"tab_fecf", "tab_festabelecimento_escrita", "tab_festabelecimento_ie_st",
              "tab_certificado", "tab_festabelecimento_historico", "tab_festabelecimento"})
            sql += QStringLiteral("DELETE FROM %1 WHERE cod_fcontribuinte = '%2';")
                       .arg(QLatin1String(t), kContribuinte);
        BancoEsquemaTeste::Executar(*c_, sql);
    }
    // Builds a unit without saving it. Without an inactivation date the period is open and
    // flg_ativo is "S"; with one, as in 2024-01-01 to 2024-06-30, the unit is marked "N".
    std::unique_ptr<TECF> Ecf(qint64 numero, QDate registro, QDate inativacao = QDate()) {
        auto e = std::make_unique<TECF>(c_.get(), pai_.get());
        e->cod_fecf = numero;
        e->cod_fmodelo = QStringLiteral("2D");
        e->num_fab_ecf = QStringLiteral("BE0101");
        e->modelo_ecf = QStringLiteral("MP-4000");
        e->cod_fcfop = 5102;
        e->dta_registro = TDateTime::FromQDate(registro);
        e->dta_inativacao = TDateTime::FromQDate(inativacao);
        e->flg_ativo = inativacao.isValid() ? QStringLiteral("N") : QStringLiteral("S");
        return e;
    }
    QString Val(const QString& sql) { return Valor(*c_, sql); }
    std::unique_ptr<TConexaoServidor> c_;
    // Declared after c_, hence destroyed before it, even if TearDown did not release it.
    TNegocioPtr<TEstabelecimento> pai_;
};

TEST_F(EstabelecimentoFilhos, EcfNumberIsCheckedFirstAndPeriodsOfAUnitNeverOverlap) {
    // Number and model are both wrong here. Getting the message about the number shows that this
    // check comes before the one on the model.
    auto zero = Ecf(0, QDate(2024, 1, 1));
    zero->cod_fmodelo.clear();
    EXPECT_EQ(Incluir(*zero), QStringLiteral("O código do ECF deve ser informado!"));

    // The other periods are measured against this one, so the test stops if it cannot be stored.
    ASSERT_EQ(Incluir(*Ecf(7, QDate(2024, 1, 1), QDate(2024, 6, 30))), QString());
    // Against January to June 2024, a period that starts inside is refused, and so is one that
    // begins earlier and ends later. 2024-07-01, the day after the inactivation, is free and gets
    // stored.
    const struct {
        const char* Caso;
        QDate Registro;
        QDate Inativacao;
        QString Mensagem;
    } casos[] = {
        {"open period starting inside", QDate(2024, 3, 1), QDate(),
         QStringLiteral("ECF já cadsatrado com esta data.")},
        {"period covering the first", QDate(2023, 12, 1), QDate(2024, 12, 31),
         QStringLiteral("ECF já cadsatrado com esta data.")},
        {"after the inactivation", QDate(2024, 7, 1), QDate(), QString()},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(Incluir(*Ecf(7, caso.Registro, caso.Inativacao)), caso.Mensagem) << caso.Caso;
    // Another unit is free to share the dates; the row being written is not its own conflict.
    EXPECT_EQ(Incluir(*Ecf(8, QDate(2024, 3, 1))), QString());
    // Same number and registration date as the row the last case stored. Only the serial text
    // differs, so the one period it could overlap is its own.
    auto mesma = Ecf(7, QDate(2024, 7, 1));
    mesma->num_fab_ecf = QStringLiteral("BE0202");
    EXPECT_NO_THROW(mesma->Alterar());
}

TEST_F(EstabelecimentoFilhos, EcfLookupPadsTheNumber) {
    ASSERT_EQ(Incluir(*Ecf(7, QDate(2024, 1, 1))), QString());
    ASSERT_EQ(Incluir(*Ecf(12, QDate(2024, 1, 1))), QString());
    auto chaves = [&](const QString& v) {
        return TesteTabelas::Coluna(*c_, TECF::SQLComboECF(kContribuinte, kContribuinte, v));
    };
    // The list is compared unsorted, so this also checks the query's order. 7 is shown as "007"
    // and 12 as "012".
    EXPECT_EQ(chaves(QString()), (QStringList{QStringLiteral("007"), QStringLiteral("012")}));
    // A key the lookup has offered must find its own row again, so the search has to match the
    // padded form.
    EXPECT_EQ(chaves(QStringLiteral("007")), QStringList{QStringLiteral("007")});
    // A quote in the search is a character to look for, not the end of the text.
    EXPECT_TRUE(chaves(QStringLiteral("x' or '1'='1")).isEmpty());
}

TEST_F(EstabelecimentoFilhos, BlockOneRowsComeNewestFirstWithThePortugueseMonth) {
    // The period is the one thing a row cannot do without; an object with nothing filled in gets
    // this message.
    auto semPeriodo = std::make_unique<Testabelecimento_escrita>(c_.get(), pai_.get());
    EXPECT_EQ(Incluir(*semPeriodo),
              QStringLiteral("O período da escrituração dever ser informado!"));
    // February is stored before March, so the list below cannot get its newest-first order from
    // the order of insertion.
    for (const QDate& d : {QDate(2024, 2, 1), QDate(2024, 3, 1)}) {
        auto e = std::make_unique<Testabelecimento_escrita>(c_.get(), pai_.get());
        e->dta_linhadotempo = TDateTime::FromQDate(d);
        e->flg_ind_exp = QStringLiteral("S");
        // "X" is not a code with a description. The last check expects it to come back as it is,
        // whereas "S" must turn into some other, non-empty text.
        e->flg_ind_aer = QStringLiteral("X");
        ASSERT_EQ(Incluir(*e), QString());
    }
    // The list is built by hand: the Qt meta-object names the child class and pai_ the
    // establishment whose rows LerFilhos fetches.
    TListaFilhos lista(c_.get(), nullptr, &Testabelecimento_escrita::staticMetaObject, pai_.get());
    lista.LerFilhos();
    TClientDataSet* ds = lista.DataSetControle();
    QStringList periodos;
    for (ds->First(); !ds->Eof(); ds->Next())
        periodos << ds->FieldByName(QStringLiteral("PERIODO_ESCRITA"))->AsString();
    EXPECT_EQ(periodos,
              (QStringList{QStringLiteral("2024/Março"), QStringLiteral("2024/Fevereiro")}));
    // The loop above left the dataset past its last row, so it must go back before fields are
    // read.
    ds->First();
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("DES_IND_EXP"))->AsString().isEmpty());
    EXPECT_NE(ds->FieldByName(QStringLiteral("DES_IND_EXP"))->AsString(), QStringLiteral("S"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("DES_IND_AER"))->AsString(), QStringLiteral("X"));
}

// A text without digits, such as "ISENTO", counts as missing here. With digits, the number must be
// valid for the state: the ending 115 is refused and 114 accepted, and the dots are dropped before
// storing.
TEST_F(EstabelecimentoFilhos, SubstituteRegistrationNeedsDigitsAndIsStoredAsThem) {
    const struct {
        QString Digitada;
        QString Mensagem;
    } casos[] = {
        {QStringLiteral("ISENTO"), QStringLiteral("Inscrição estadual é obrigatória!")},
        {QStringLiteral("110.042.490.115"),
         QStringLiteral("A Inscrição Estadual Inválida para o estado Informado!")},
        {QStringLiteral("110.042.490.114"), QString()},
    };
    for (const auto& caso : casos) {
        auto ie = std::make_unique<Testabelecimentoiest>(c_.get(), pai_.get());
        ie->cod_fuf = QStringLiteral("SP");
        ie->num_ie_st = caso.Digitada;
        ie->flg_ativo = QStringLiteral("S");
        EXPECT_EQ(Incluir(*ie), caso.Mensagem) << caso.Digitada.toStdString();
    }
    EXPECT_EQ(Val(QStringLiteral("select num_ie_st from tab_festabelecimento_ie_st where "
                                 "cod_fcontribuinte = '%1'")
                      .arg(kContribuinte)),
              QStringLiteral("110042490114"));
}

TEST_F(EstabelecimentoFilhos, PasswordsAreStoredScrambledWhateverTheirLength) {
    // The key file lives in a temporary folder that is deleted with this object, so the test
    // leaves no key behind.
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("Ledravon.ini"));
    // InformarSenha below is given the same ini path, so it works with this key and the test can
    // read the password back.
    const quint16 chave = ChaveCriptografia::ObterOuCriar(ini);
    int serie = 0;
    for (const QString& senha : {QStringLiteral("0123456789"), QStringLiteral("0123456789abcde")}) {
        auto cert = std::make_unique<TCertificado>(c_.get(), pai_.get());
        // The counter gives the certificates the numbers "1" and "2", by which the queries below
        // tell them apart.
        cert->num_serie_certificado = QString::number(++serie);
        cert->InformarSenha(senha, ini);
        ASSERT_EQ(Incluir(*cert), QString());
        const QString gravada =
            Val(QStringLiteral("select snh_certificado from tab_certificado where "
                               "num_serie_certificado = '%1'")
                    .arg(serie));
        // Each password character is stored as three: 10 become 30 and 15 become 45. The second
        // password shows that no fixed length is assumed.
        EXPECT_EQ(gravada.length(), senha.length() * 3);
        EXPECT_EQ(FuncoesBasicas::Descriptografar(gravada, chave), senha);

        // Saved again without a new password: the stored text stays.
        cert->Ler();
        cert->des_subjectname_cert = QStringLiteral("CN=Outro");
        cert->Alterar();
        // Scrambling the stored text again would triple its length, 30 to 90, and the password
        // could no longer be read back in one step. Equality proves the text was left alone.
        EXPECT_EQ(Val(QStringLiteral("select snh_certificado from tab_certificado where "
                                     "num_serie_certificado = '%1'")
                          .arg(serie)),
                  gravada);
    }
}

}  // namespace
