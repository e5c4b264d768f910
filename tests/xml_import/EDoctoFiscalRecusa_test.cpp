// A staged document refused by the server while it is stored in its own transaction, whose
// COMMIT goes with the last run of its rows: the same failure, log lines and stored rows as when
// the COMMIT goes alone after them, nothing of it left staged, and the next document stored.

#include <QRegularExpression>

#include "ProgramaBanco.h"
#include "TesteEDocto.h"

using namespace TesteEDocto;

namespace {

// What a refused store left: the failure, the log lines it added (without their time), the
// staged rows of the document and whether a transaction stayed open.
struct TRecusa {
    QString Tipo;
    QString Mensagem;
    QString Detalhe;
    QStringList Log;
    QStringList Erros;
    QString Gravados;
    bool EmTransacao = false;

    bool operator==(const TRecusa&) const = default;
};

std::ostream& operator<<(std::ostream& o, const TRecusa& r) {
    return o << r.Tipo.toStdString() << " | " << r.Mensagem.toStdString() << " | "
             << r.Detalhe.toStdString() << " | " << r.Log.join(QStringLiteral(" // ")).toStdString()
             << " | " << r.Erros.join(QStringLiteral(" // ")).toStdString() << " | "
             << r.Gravados.toStdString() << " | " << r.EmTransacao;
}

class EDoctoFiscalRecusa : public Staging {
  protected:
    void SetUp() override {
        Staging::SetUp();
        // An item described so is refused only when its transaction commits.
        // A body with ";" goes as one statement.
        c_->ExecutarSQL(QStringLiteral(
            "create or replace function fnc_recusa_confirmacao() returns trigger language "
            "plpgsql as $$ begin raise exception 'item recusado na confirmação'; end $$"));
        c_->CommitTransaction();
        Executar(QStringLiteral(
            "create constraint trigger trg_recusa_confirmacao after insert on "
            "tab_edocto_fiscal_item deferrable initially deferred for each row when "
            "(new.des_complementar = 'RECUSAR') execute function fnc_recusa_confirmacao()"));
    }
    void TearDown() override {
        Executar(
            QStringLiteral("drop trigger if exists trg_recusa_confirmacao on "
                           "tab_edocto_fiscal_item"));
        Executar(QStringLiteral("drop function if exists fnc_recusa_confirmacao()"));
        Staging::TearDown();
    }

    // Stores the document; with `CommitSozinho`, a list after the items holds a row as read,
    // which writes nothing but keeps the COMMIT out of the items' round trip.
    TRecusa Gravar(TEDoctoFiscal& d, bool CommitSozinho) {
        if (CommitSozinho) {
            TListaFilhos* cte = d.ListaCteNFe();
            Linha(cte, {{"CHV_NFE", d.chv_nfe}});
            TClientDataSet* ds = cte->DataSetControle();
            ds->Edit();
            ds->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"))
                ->SetAsString(QStringLiteral("L"));
            ds->FieldByName(QStringLiteral("FLG_STATUS_PERSISTENTE"))
                ->SetAsString(QStringLiteral("S"));
            ds->Post();
        }
        const qsizetype log = app_.LinhasLog().size();
        const qsizetype erros = app_.LinhasLog(QStringLiteral("ErrosIntegracao.log")).size();
        TRecusa r;
        try {
            d.Incluir();
        } catch (const EVorstalException& e) {
            r.Tipo = QString::fromLatin1(typeid(e).name());
            r.Mensagem = e.Message;
            r.Detalhe = e.Message2;
        }
        static const QRegularExpression hora(QStringLiteral("\\[\\d\\d:\\d\\d:\\d\\d\\]"));
        for (QString l : app_.LinhasLog().mid(log))
            r.Log << l.remove(hora);
        for (QString l : app_.LinhasLog(QStringLiteral("ErrosIntegracao.log")).mid(erros))
            r.Erros << l.remove(hora);
        r.EmTransacao = c_->InTransaction();
        r.Gravados =
            Valor(QStringLiteral("select concat((select count(*) from tab_edocto_fiscal where "
                                 "cod_edocto_fiscal = %1), '/', (select count(*) from "
                                 "tab_edocto_fiscal_item where cod_edocto_fiscal = %1))")
                      .arg(d.cod_edocto_fiscal));
        return r;
    }

    TPastaAplicacaoTeste app_;
};

TEST_F(EDoctoFiscalRecusa, RefusedAsWhenTheCommitGoesAloneAndTheNextDocumentIsStored) {
    enum class TFalha { Nenhuma, CabecalhoRepetido, ItemRepetido, NaConfirmacao };
    struct Caso {
        const char* nome;
        TFalha falha;
        const char* gravados;
    };
    const Caso casos[] = {
        {"stored", TFalha::Nenhuma, "1/2"},
        {"the header's key already staged", TFalha::CabecalhoRepetido, "1/0"},
        {"an item's number repeated", TFalha::ItemRepetido, "0/0"},
        {"an item refused at the commit", TFalha::NaConfirmacao, "0/0"},
    };
    for (const Caso& k : casos) {
        TRecusa vistas[2];
        for (const bool sozinho : {false, true}) {
            SCOPED_TRACE(std::string(k.nome) + (sozinho ? ", commit alone" : ", commit with"));
            Limpar();
            // Both runs store the same document, so that their log lines compare.
            auto d = Documento(QStringLiteral("2"));
            d->cod_edocto_fiscal = 900;
            d->num_docto_fiscal = 5900;
            const QString corpo = QStringLiteral("3524034511122200013355001000005900100000001");
            d->chv_nfe = corpo + FuncoesBasicas::Modulo11(corpo);
            if (k.falha == TFalha::CabecalhoRepetido) {
                // Another document already staged under the same code.
                Executar(QStringLiteral(
                             "insert into tab_edocto_fiscal (cod_fcontribuinte, "
                             "cod_festabelecimento, cod_edocto_fiscal, flg_docto_fiscal, "
                             "cod_fparticipante, cod_fsistema, chv_escrita, cnpj_licenca) values "
                             "('%1', '%2', %3, '2', '%4', '%5', 202403, '%6')")
                             .arg(kContribuinte, kEstab)
                             .arg(d->cod_edocto_fiscal)
                             .arg(kFornecedor, kSistemaXml, kLicenca));
            }
            Item(*d, 1, {{"VLR_ITEM", 60.0}});
            Item(*d, k.falha == TFalha::ItemRepetido ? 1 : 2,
                 {{"VLR_ITEM", 40.0},
                  {"DES_COMPLEMENTAR", k.falha == TFalha::NaConfirmacao ? QStringLiteral("RECUSAR")
                                                                        : QStringLiteral("ok")}});
            d->vlr_merc_serv = 100;
            const TRecusa r = Gravar(*d, sozinho);
            EXPECT_EQ(r.Gravados, QLatin1String(k.gravados));
            EXPECT_FALSE(r.EmTransacao);
            EXPECT_EQ(r.Mensagem.isEmpty(), k.falha == TFalha::Nenhuma) << r;
            vistas[sozinho ? 1 : 0] = r;

            // The next document goes on as usual.
            auto proximo = Documento(QStringLiteral("2"));
            Item(*proximo, 1, {{"VLR_ITEM", 10.0}});
            proximo->Incluir();
            EXPECT_EQ(
                Contar(QStringLiteral("tab_edocto_fiscal_item"),
                       QStringLiteral("cod_edocto_fiscal = %1").arg(proximo->cod_edocto_fiscal)),
                1);
            EXPECT_FALSE(c_->InTransaction());
        }
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(vistas[0], vistas[1]);
    }
}

}  // namespace
