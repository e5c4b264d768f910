// Requests for EFD files: the required columns, which rows the list, cancel and download reach
// (tenant, taxpayer, user, 360 days), the row key across updates, the download stamp and the
// ECF units whose daily summaries lack the reduction counter.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "U_AgendamentoSped.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace {

// The taxpayer's code equals its tenant's, and the head office is seeded under that same code, so
// one number serves as tenant, taxpayer and establishment; only the branch differs. User 7 is
// seeded under both tenants, so a user number alone does not tell whose rows are meant.
const QString kLicencaAgSped = QStringLiteral("56111222000140");
const QString kOutraLicencaAgSped = QStringLiteral("56999888000120");
const QString kContribuinteAgSped = QStringLiteral("56111222000140");
const QString kFilialAgSped = QStringLiteral("56111222000220");

// Pedido builds a complete request in memory, Gravar tries to insert it, and Novo does both and
// reads the key back. Lista and Status then show what the database holds, all over the connection
// SetUp opens for each test.
class AgendamentoSped : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        // ON CONFLICT DO NOTHING lets the taxpayer, establishments and users stay from one test to
        // the next. Requests and this taxpayer's tab_mr_cab rows are cleared here instead, since
        // leftovers would change the counts and lists the tests compare.
        BancoEsquemaTeste::Executar(
            *c_,
            QStringLiteral(
                "DELETE FROM tab_agendamento_sped;"
                "DELETE FROM tab_mr_cab WHERE cod_fcontribuinte = '%1';"
                "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                "cnpj_licenca) VALUES ('%1', 'Contribuinte EFD', '%2') ON CONFLICT DO NOTHING;"
                "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                "nom_estabelecimento, cnpj_licenca) VALUES ('%1', '%1', 'Matriz', '%2'), "
                "('%1', '%3', 'Filial', '%2') ON CONFLICT DO NOTHING;"
                "INSERT INTO tab_usuario (cnpj_licenca, cod_usuario, nom_usuario, lgn_usuario, "
                "snh_usuario) VALUES ('%2', 1, 'Administrador', 'admin56', 'X'), "
                "('%2', 7, 'Usuário Sete', 'sete56', 'X'), ('%2', 8, 'Usuário Oito', "
                "'oito56', 'X'), ('%4', 7, 'Sete Outro', 'sete56b', 'X') "
                "ON CONFLICT DO NOTHING")
                .arg(kContribuinteAgSped, kLicencaAgSped, kFilialAgSped, kOutraLicencaAgSped));
    }
    void TearDown() override {
        // Only the requests go; tab_mr_cab rows written by a test remain until the next SetUp.
        BancoEsquemaTeste::Executar(*c_, QStringLiteral("DELETE FROM tab_agendamento_sped"));
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }

    // A request of user `Usuario` that passes every check.
    TNegocioPtr<TAgendamentoSped> Pedido(qint64 Usuario = 7) {
        auto a = TClasseNegocio::Novo<TAgendamentoSped>(c_.get());
        // Each write runs in a transaction of its own, so the tests neither open nor commit one.
        a->SetFlgControlaTransacao(true);
        a->Setcnpj_licenca(kLicencaAgSped);
        a->Setcod_usuario(Usuario);
        a->cod_fcontribuinte = kContribuinteAgSped;
        a->cod_festabelecimento = kContribuinteAgSped;
        a->cod_fcontabilista = QStringLiteral("C1");
        a->flg_tipo_arq_sped = QStringLiteral("PC");
        a->num_versao_arq_sped = QStringLiteral("006");
        a->flg_tipo_escrituracao = QStringLiteral("0");
        a->perfil_contribuinte = QStringLiteral("0");
        a->flg_status_processamento = QStringLiteral("0");
        a->des_arquivo = QStringLiteral("ZQ_SPED_EFD_CONTRIBUICOES_TESTE");
        // The current time keeps a new request inside the list's 360 days until a test moves the
        // date back.
        a->dta_agendamento = QDateTime::currentDateTime();
        // A null QTime with a valid date makes Qt use midnight, so both ends of the period are
        // valid date-times at 00:00.
        a->dta_inicio_escrita = QDateTime(QDate(2024, 1, 1), QTime());
        a->dta_final_escrita = QDateTime(QDate(2024, 1, 31), QTime());
        return a;
    }
    // Inserts the request; the refusal's text, or empty when stored.
    static QString Gravar(TAgendamentoSped& a) {
        try {
            // Only EVorstalAlert counts as a refusal; an exception of another type leaves the
            // helper and fails the test.
            a.Incluir();
        } catch (const EVorstalAlert& e) {
            // The detail text wins when there is one; otherwise the main message is the refusal's
            // text.
            return e.Message2.isEmpty() ? e.Message : e.Message2;
        }
        return QString();
    }
    // Inserts a request of `Usuario` and answers its key.
    QString Novo(qint64 Usuario = 7, const QString& Estabelecimento = kContribuinteAgSped) {
        auto a = Pedido(Usuario);
        a->cod_festabelecimento = Estabelecimento;
        EXPECT_EQ(Gravar(*a), QString());
        // The highest key is taken as the new row's, which holds while keys grow and nothing else
        // inserts in between. A refused insert does not stop here: the EXPECT above fails and an
        // earlier row's key may be answered.
        return Valor(QStringLiteral("select max(id_agendamento_sped) from tab_agendamento_sped"));
    }
    // The keys the list shows to `Usuario` of `Licenca`, filtered by `Filtro`.
    QStringList Lista(qint64 Usuario, const QString& Licenca = kLicencaAgSped,
                      const QString& Filtro = QString()) {
        // This request is never stored; it only carries the user, tenant and establishment filter
        // from which SQLListaCadastro builds its query.
        auto a = Pedido(Usuario);
        a->Setcnpj_licenca(Licenca);
        a->cod_festabelecimento_filtro = Filtro;
        TClientDataSet ds;
        c_->AbrirSQL(a->SQLListaCadastro(), ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName(QStringLiteral("CHV_AGENDAMENTO"))->AsString();
        // Sorting makes the comparison independent of the order in which the query returns the
        // rows.
        r.sort();
        return r;
    }
    QString Status(const QString& Chave) {
        return Valor(QStringLiteral("select flg_status_processamento from tab_agendamento_sped "
                                    "where id_agendamento_sped = ") +
                     Chave);
    }

    // Business objects get the bare pointer from c_.get(), so they must not be used after the
    // fixture releases the connection.
    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(AgendamentoSped, RequiredColumnsInTheirOrderAndNothingStored) {
    // One way to spoil a complete request and the exact refusal expected for it.
    struct Caso {
        std::function<void(TAgendamentoSped&)> ajuste;
        QString mensagem;
    };
    const Caso casos[] = {
        {[](TAgendamentoSped& a) {
             // Spaces alone must count as not filled. The version is emptied too, so getting the
             // taxpayer's message proves that its check comes first.
             a.cod_fcontribuinte = QStringLiteral("  ");
             a.num_versao_arq_sped.clear();
         },
         QStringLiteral("O Contribuinte é de preenchimento obrigatório !")},
        {[](TAgendamentoSped& a) {
             // The type changes from the default "PC" along with the emptied establishment, so
             // this check runs under another type.
             a.flg_tipo_arq_sped = QStringLiteral("II");
             a.cod_festabelecimento.clear();
         },
         QStringLiteral("O Estabelecimento é de preenchimento obrigatório !")},
        {[](TAgendamentoSped& a) { a.cod_fcontabilista.clear(); },
         QStringLiteral("A Empresa Contábil é de preenchimento obrigatório !")},
        {[](TAgendamentoSped& a) { a.flg_tipo_arq_sped.clear(); },
         QStringLiteral("O Tipo de Arquivo SPED é de preenchimento obrigatório !")},
        {[](TAgendamentoSped& a) { a.num_versao_arq_sped.clear(); },
         QStringLiteral("A Versão do Arquivo SPED é de preenchimento obrigatório !")},
        {[](TAgendamentoSped& a) { a.dta_agendamento = QDateTime(); },
         QStringLiteral("A Data de Agendamento é de preenchimento obrigatório !")},
        {[](TAgendamentoSped& a) { a.dta_inicio_escrita = QDateTime(); },
         QStringLiteral("A Data de Inicio do Preriodo é de preenchimento obrigatório !")},
        {[](TAgendamentoSped& a) { a.dta_final_escrita = QDateTime(); },
         QStringLiteral("A Data de Termino do Preriodo é de preenchimento obrigatório !")},
        {[](TAgendamentoSped& a) { a.Setcod_usuario(0); },
         QStringLiteral("O Usuário é de preenchimento obrigatório !")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem.toStdString());
        // A fresh request per case keeps one case's gaps from reaching the next.
        auto a = Pedido();
        k.ajuste(*a);
        // The text is compared whole, so any change to a message's wording must be made here as
        // well.
        EXPECT_EQ(Gravar(*a), k.mensagem);
    }
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_agendamento_sped")), "0");

    // A complete request is stored with the tenant and status "0".
    const QString chave = Novo();
    EXPECT_EQ(Valor(QStringLiteral("select cnpj_licenca || flg_status_processamento from "
                                   "tab_agendamento_sped where id_agendamento_sped = ") +
                    chave),
              kLicencaAgSped + QStringLiteral("0"));
}

TEST_F(AgendamentoSped, ListReachesTheUsersTenantsAndDaysItShould) {
    const QString sete = Novo(7);
    const QString oito = Novo(8, kFilialAgSped);
    const QString dia360 = Novo(7);
    const QString dia361 = Novo(7);
    // SetUp seeds no establishment with this code. The row is stored, yet none of the lists below
    // expects it, not even user 1's.
    const QString semEstab = Novo(7, QStringLiteral("00000000000000"));
    // The limit counts whole days. Midnight 360 days ago is still listed, while 361 days ago plus
    // 23 hours, one hour earlier, is not. On 31/12/2024 these would be 06/01 at 00:00 and 05/01 at
    // 23:00.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("UPDATE tab_agendamento_sped SET dta_agendamento = current_date - 360 "
                            "WHERE id_agendamento_sped = %1;"
                            "UPDATE tab_agendamento_sped SET dta_agendamento = current_date - 361 "
                            "+ interval '23 hours' WHERE id_agendamento_sped = %2")
                 .arg(dia360, dia361));
    EXPECT_EQ(Lista(7), (QStringList{sete, dia360}));
    // User 1, seeded as the administrator, also sees user 8's request; user 7 sees only their own.
    EXPECT_EQ(Lista(1), (QStringList{sete, oito, dia360}));
    // A filter of "0" gives the same rows as an empty one; a real code, as in the next check,
    // narrows the list to that establishment.
    EXPECT_EQ(Lista(1, kLicencaAgSped, QStringLiteral("0")), (QStringList{sete, oito, dia360}));
    EXPECT_EQ(Lista(1, kLicencaAgSped, kFilialAgSped), (QStringList{oito}));
    // The other tenant has a user 7 as well, so only the tenant can keep these rows out.
    EXPECT_TRUE(Lista(7, kOutraLicencaAgSped).isEmpty());
    Q_UNUSED(semEstab);

    // The key is the row's identity: an update keeps it.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("UPDATE tab_agendamento_sped SET flg_status_processamento = '1', "
                            "des_status_processamento = 'Em processamento.' "
                            "WHERE id_agendamento_sped = ") +
                 sete);
    // PostgreSQL writes an updated row as a new version in another place, so a key drawn from the
    // row's physical position would have changed here.
    EXPECT_EQ(Lista(7), (QStringList{sete, dia360}));
}

TEST_F(AgendamentoSped, CancelAndDownloadOnlyWithinTheUsersRowsAndStatus) {
    const QString deOito = Novo(8);
    const QString espera = Novo(7);
    const QString pronto = Novo(7);
    const QString semArquivo = Novo(7);
    // Both rows get status "2", but only the first gets content. Its six bytes include ff and 00,
    // so a read that treated them as text would not give them back intact.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("UPDATE tab_agendamento_sped SET flg_status_processamento = '2', "
                            "txt_arquivo_sped = '\\x504b0304ff00'::bytea "
                            "WHERE id_agendamento_sped = %1;"
                            "UPDATE tab_agendamento_sped SET flg_status_processamento = '2' "
                            "WHERE id_agendamento_sped = %2")
                 .arg(pronto, semArquivo));
    auto sete = Pedido(7);

    // Another user's row and a key that is not a plain number both raise an alert, and user 8's
    // request keeps status "0".
    EXPECT_THROW(sete->CancelarAgendamento(deOito), EVorstalAlert);
    EXPECT_THROW(sete->CancelarAgendamento(QStringLiteral("1 or 1=1")), EVorstalAlert);
    EXPECT_EQ(Status(deOito), "0");
    // The user's own row in the wrong status answers false instead of raising, and stays at "2"; a
    // waiting one goes from "0" to "3".
    EXPECT_FALSE(sete->CancelarAgendamento(pronto));
    EXPECT_EQ(Status(pronto), "2");
    EXPECT_TRUE(sete->CancelarAgendamento(espera));
    EXPECT_EQ(Status(espera), "3");

    const auto arquivo = sete->LerArquivoSped(pronto);
    ASSERT_TRUE(arquivo.has_value());
    EXPECT_EQ(*arquivo, QByteArray::fromHex("504b0304ff00"));
    // No file is answered for a finished row without content, for the request just cancelled, or
    // for another user's row. User 1 can read user 7's file.
    EXPECT_FALSE(sete->LerArquivoSped(semArquivo).has_value());
    EXPECT_FALSE(sete->LerArquivoSped(espera).has_value());
    EXPECT_FALSE(sete->LerArquivoSped(deOito).has_value());
    EXPECT_TRUE(Pedido(1)->LerArquivoSped(pronto).has_value());

    sete->SQLDtaHoraDownload(pronto);
    // Stamping another user's row does nothing and raises no alert, so the count stays at 1; the
    // last check shows that the stamped row is user 7's.
    sete->SQLDtaHoraDownload(deOito);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_agendamento_sped where "
                                   "dta_hora_download is not null")),
              "1");
    EXPECT_NE(Valor(QStringLiteral("select dta_hora_download from tab_agendamento_sped where "
                                   "id_agendamento_sped = ") +
                    pronto),
              "<nulo>");
}

TEST_F(AgendamentoSped, EcfUnitsWithoutReductionCounter) {
    // In January the head office has unit 7 with a null counter, unit 3 with zero on two days and
    // unit 5 with counter 4. Unit 9 falls in February and unit 2 belongs to the branch.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("INSERT INTO tab_mr_cab (cod_fcontribuinte, cod_festabelecimento, "
                            "num_id, num_ecf, dta_movimento, num_cont_crz) VALUES "
                            "('%1', '%1', 56001, 7, date '2024-01-10', null), "
                            "('%1', '%1', 56002, 3, date '2024-01-11', 0), "
                            "('%1', '%1', 56003, 3, date '2024-01-12', 0), "
                            "('%1', '%1', 56004, 5, date '2024-01-12', 4), "
                            "('%1', '%1', 56005, 9, date '2024-02-01', 0), "
                            "('%1', '%2', 56006, 2, date '2024-01-12', 0)")
                 .arg(kContribuinteAgSped, kFilialAgSped));
    const QDate inicio(2024, 1, 1), fim(2024, 1, 31);
    const TPDVSemContador matriz = TAgendamentoSped::PDVSemContadorDeReducao(
        kContribuinteAgSped, kContribuinteAgSped, inicio, fim, c_.get());
    EXPECT_TRUE(matriz.Existe);
    // Null and zero both count as lacking the counter. Unit 3 appears once despite its two days,
    // and the units come in ascending order although 7 was inserted first.
    EXPECT_EQ(matriz.ListaPDV, "3, 7");
    // A blank establishment covers the whole taxpayer, which adds the branch's unit 2.
    EXPECT_EQ(TAgendamentoSped::PDVSemContadorDeReducao(kContribuinteAgSped, QStringLiteral("  "),
                                                        inicio, fim, c_.get())
                  .ListaPDV,
              "2, 3, 7");
    // March has no rows, so Existe is false and the list is empty.
    const TPDVSemContador nenhum = TAgendamentoSped::PDVSemContadorDeReducao(
        kContribuinteAgSped, kContribuinteAgSped, QDate(2024, 3, 1), QDate(2024, 3, 31), c_.get());
    EXPECT_FALSE(nenhum.Existe);
    EXPECT_TRUE(nenhum.ListaPDV.isEmpty());
}

}  // namespace
