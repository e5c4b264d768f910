// The ICMS obligations to collect: numbering per taxpayer through the window, the amount and
// note checks, the notes deleted with their obligation, a note keyed in its editor, and the
// number prepared for a GARE.

#include <gtest/gtest.h>

#include <QDialog>
#include <QToolButton>

#include "EditorFilhoTeste.h"
#include "TesteAjustes.h"
#include "TesteTabelas.h"
#include "U_CadIcmsRecolhimento.h"
#include "U_CadNotaRecolhimento.h"
#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"
#include "U_FrameBase.h"
#include "U_IcmsRecolhimento.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"

using namespace TesteAjustes;

namespace {

// Stores ICMS obligations and their notes in two ways, through the window and its note editor and
// directly through the business class, and reads the tables back with SQL to see what was kept.
// Preencher fills the window's current record, while Obrigacao builds the same kind of record
// without a window. The tests expect exact numbers such as 1, 2 and 3, so they depend on SetUp
// clearing the obligations: numbering starts again from an empty table.
class IcmsRecolhimento : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        // ON CONFLICT DO NOTHING leaves a code that already exists with its own description. The
        // lookup test depends on this: it finds 003 by "diferencial", a word that is not in the
        // text given here.
        TesteBanco::Executar(SQLLimparRecolhimentos() + QLatin1Char(';') + SQLCadastros() +
                             QStringLiteral(";INSERT INTO tab_ficms_obrig_rec VALUES ('000', "
                                            "'ICMS a recolher'), ('003', 'Antecipado') ON "
                                            "CONFLICT DO NOTHING"));
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(SQLLimparRecolhimentos());
    }
    static TField* Campo(TF_CadIcmsRecolhimento* f, const char* nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(nome));
    }
    // A new obligation keyed in the window for that establishment, amount and indicator.
    static void Preencher(TF_CadIcmsRecolhimento* f, const QString& estabelecimento, double valor,
                          const char* indicador) {
        Campo(f, "COD_FESTABELECIMENTO")->SetAsString(estabelecimento);
        // Called directly because the test writes the field and does not pick from the list. This
        // step gives the obligation its number, so the establishment must be set before it.
        f->EstabelecimentoEscolhido();
        Campo(f, "FLG_IND_OPER")->SetAsString(QString::fromLatin1(indicador));
        Campo(f, "COD_FUF")->SetAsString(QStringLiteral("SP"));
        Campo(f, "COD_FICMS_OBRIG_REC")->SetAsString(QStringLiteral("000"));
        Campo(f, "VLR_ICMS_RECOLHIMENTO")->SetAsFloat(valor);
        Campo(f, "DTA_VENCTO")->SetAsDate(QDate(2024, 4, 10));
        Campo(f, "COD_RECEITA")->SetAsString(QStringLiteral("046-2"));
    }
    // The text comes before the '|' and the detail after it, so a test that knows only the text
    // compares with contains or startsWith.
    QString UltimaMensagem() const {
        return msg_->Mensagens().isEmpty() ? QString()
                                           : msg_->Mensagens().last().Texto + QLatin1Char('|') +
                                                 msg_->Mensagens().last().Detalhe;
    }
    // The caller chooses the number, as no window assigns one here. Two calls with the same number
    // give two separate objects with the same key, which the deletion test uses.
    static TNegocioPtr<TIcmsRecolhimento> Obrigacao(TConexaoServidor* c, qint64 numero) {
        auto r = TClasseNegocio::Novo<TIcmsRecolhimento>(c);
        r->Setcnpj_licenca(kLicenca);
        r->cod_fcontribuinte = kContribuinte;
        r->cod_festabelecimento = kContribuinte;
        r->num_icms_recolhimento = numero;
        r->flg_ind_oper = QStringLiteral("0");
        r->cod_fuf = QStringLiteral("SP");
        r->dta_competencia = TDateTime::FromQDate(QDate(2024, 3, 1));
        r->cod_ficms_obrig_rec = QStringLiteral("003");
        r->vlr_icms_recolhimento = 10;
        r->dta_vencto = TDateTime::FromQDate(QDate(2024, 4, 10));
        r->cod_receita = QStringLiteral("063-2");
        return r;
    }
};

}  // namespace

TEST_F(IcmsRecolhimento, WindowNumbersPerTaxpayerAndKeepsTheGareNumber) {
    auto* f = Abrir<TF_CadIcmsRecolhimento>();
    EXPECT_TRUE(f->CB_PeriodoAuto()->isChecked());
    f->CB_PeriodoAuto()->setChecked(false);
    // Establishment, amount, indicator: a negative amount and a DIFAL obligation are kept.
    const struct {
        QString estabelecimento;
        double valor;
        const char* indicador;
        qint64 numero;
    } casos[] = {{kContribuinte, 100, "0", 1}, {kFilial, -5, "2", 2}, {kContribuinte, 7, "1", 3}};
    // Each pass saves before the next one starts, so the numbers run 1, 2, 3. The second
    // obligation belongs to kFilial and still gets 2, not 1: the count runs over the taxpayer, not
    // over the establishment.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        f->BB_Incluir()->click();
        ASSERT_EQ(f->TipoOperacao(), toInclusao);
        EXPECT_EQ(Campo(f, "COD_FCONTRIBUINTE")->AsString(), kContribuinte);
        // "Nenhum" stands for no process, and the row is stored with a null idt_processo_ref, as
        // the query below confirms.
        EXPECT_EQ(f->LC_ProcessoRef->currentText(), QStringLiteral("Nenhum"));
        Preencher(f, c.estabelecimento, c.valor, c.indicador);
        EXPECT_EQ(Campo(f, "NUM_ICMS_RECOLHIMENTO")->AsInteger(), c.numero);
        // Preencher does not touch the competence, so this is the window's own default. It is
        // compared with the database server's date, not with the local clock.
        EXPECT_EQ(Campo(f, "DTA_COMPETENCIA")->AsDateTime().date(),
                  Conexao().PegarDataServidorBD());
        f->BB_Gravar()->click();
        ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    }
    // All rows come back as one ordered string, so a missing, extra or misnumbered obligation
    // fails the same comparison. The process is asked as "is null" because concat_ws would leave a
    // null value out.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select string_agg(concat_ws('|', "
                                              "num_icms_recolhimento, cod_festabelecimento, "
                                              "vlr_icms_recolhimento, flg_ind_oper, "
                                              "idt_processo_ref is null, cnpj_licenca), ';' order "
                                              "by num_icms_recolhimento) from "
                                              "tab_ficms_recolhimento")),
              QStringLiteral("1|%1|100.00|0|t|%2;2|%3|-5.00|2|t|%2;3|%1|7.00|1|t|%2")
                  .arg(kContribuinte, kLicenca, kFilial));
    ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("NUM_ICMS_RECOLHIMENTO"), 2));
    // Row 2 was saved with indicator 2, which is kept although it has no description to show.
    EXPECT_EQ(Campo(f, "DES_IND_OPER")->AsString(), QString());
    EXPECT_EQ(Campo(f, "NOM_UF")->AsString().left(6), QStringLiteral("SP -  "));

    // A number prepared for a GARE survives the establishment's close-up and the save.
    f->BB_Incluir()->click();
    // The flag must be on before Preencher runs, since choosing the establishment would otherwise
    // replace the 9 with the next number, 4.
    f->SetGerandoGare(true);
    Campo(f, "NUM_ICMS_RECOLHIMENTO")->SetAsInteger(9);
    Preencher(f, kContribuinte, 12, "0");
    EXPECT_EQ(Campo(f, "NUM_ICMS_RECOLHIMENTO")->AsInteger(), 9);
    f->BB_Gravar()->click();
    ASSERT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // The save switches the flag off, so the next obligation is numbered in the usual way again.
    EXPECT_FALSE(f->GerandoGare());
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select max(num_icms_recolhimento) from "
                                              "tab_ficms_recolhimento")),
              QStringLiteral("9"));

    // Zero is refused and nothing is stored.
    f->BB_Incluir()->click();
    // Only zero counts as a missing amount here: the -5 above was accepted, while the PIS/COFINS
    // obligations refuse negative amounts as well.
    Preencher(f, kContribuinte, 0, "0");
    f->BB_Gravar()->click();
    EXPECT_NE(f->TipoOperacao(), toBrowser);
    EXPECT_TRUE(UltimaMensagem().contains(QStringLiteral("O Valor do recolhimento é obrigatório!")))
        << UltimaMensagem().toStdString();
    // Three numbered obligations and the one with number 9; the refused one is not among them.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select count(*) from tab_ficms_recolhimento")),
              QStringLiteral("4"));
}

TEST_F(IcmsRecolhimento, NotesNeedTheirKeyAndGoWithTheirObligation) {
    // A note keyed by hand has no bookkeeping key: the obligation is not stored.
    auto r = Obrigacao(&Conexao(), 1);
    // The list is reached through r, so it and the lambda below may be used only while r exists.
    TListaFilhos* lista = r->ListaNotasRecolhimento();
    // Opens a new row, fills it and posts it; the values belong to the row only after Post. The
    // obligation's number and the licence are left out on purpose of the call: storing the
    // obligation supplies them.
    const auto nota = [lista](qint64 chave, qint64 numero) {
        TClientDataSet* linhas = lista->DataSetControle();
        lista->IncluirFilho();
        linhas->FieldByName(QStringLiteral("COD_FPARTICIPANTE"))
            ->SetAsString(QStringLiteral("CLI1"));
        linhas->FieldByName(QStringLiteral("COD_FSISTEMA"))
            ->SetAsString(QStringLiteral("LEDRAVON01"));
        linhas->FieldByName(QStringLiteral("FLG_DOCTO_FISCAL"))->SetAsString(QStringLiteral("0"));
        linhas->FieldByName(QStringLiteral("NUM_DOCTO_FISCAL"))->SetAsInteger(numero);
        linhas->FieldByName(QStringLiteral("CHV_ESCRITA"))->SetAsInteger(chave);
        linhas->FieldByName(QStringLiteral("VLR_RECOLHIMENTO"))->SetAsFloat(5);
        linhas->Post();
    };
    r->SetFlgControlaTransacao(true);
    // A chave of 0 means no bookkeeping key. One such note is enough to refuse the whole
    // obligation, so neither the note nor its parent reaches the database.
    nota(0, 55);
    EXPECT_EQ(TesteRegistros::Incluir(*r), QStringLiteral("Chave de Escrita - Inválida"));
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select count(*) from tab_ficms_recolhimento")),
              QStringLiteral("0"));

    // With their keys the notes are stored with the obligation's key and tenant.
    lista->LimparFilho();
    // The keyless note had to be cleared first, because it would have refused this insert too. The
    // same object r is then stored, so a refusal does not spoil it for a second try.
    nota(3, 55);
    nota(4, 56);
    ASSERT_EQ(TesteRegistros::Incluir(*r), QString());
    // Both rows carry obligation number 1 and the licence, which nota never sets.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select string_agg(concat_ws('|', "
                                              "num_icms_recolhimento, chv_escrita, cnpj_licenca), "
                                              "';' order by chv_escrita) from "
                                              "tab_notas_recolhimento")),
              QStringLiteral("1|3|%1;1|4|%1").arg(kLicenca));

    // Deleting the obligation deletes its notes first, listed or not.
    auto e = Obrigacao(&Conexao(), 1);
    // This second object has the same key as r but an empty list of notes. Its deletion must
    // therefore find the stored notes by key; going by the list alone would leave both behind.
    e->SetFlgControlaTransacao(true);
    e->SetTipoOperacao(toExclusao);
    e->Excluir();
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select count(*) from tab_notas_recolhimento")),
              QStringLiteral("0"));
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select count(*) from tab_ficms_recolhimento")),
              QStringLiteral("0"));

    // The obligation-code lookups: typed text and stored key.
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(), SQLComboIcmsObrigRec(QStringLiteral("diferencial"))),
              QStringList{QStringLiteral("003")});
    // The blanks around the key are ignored, so " 000 " finds 000.
    EXPECT_EQ(TesteTabelas::Coluna(Conexao(), SQLComboIcmsObrigRecChave(QStringLiteral(" 000 "))),
              QStringList{QStringLiteral("000")});
}

// A note keyed in its editor takes the obligation's key; the editor has no field for the
// bookkeeping key, so its confirmation is refused with the key's message and the note is not
// kept: notes come with their key from the GARE path.
TEST_F(IcmsRecolhimento, NotaDigitadaNoEditorRecebeAChaveDaObrigacao) {
    auto* f = Abrir<TF_CadIcmsRecolhimento>();
    f->CB_PeriodoAuto()->setChecked(false);
    f->BB_Incluir()->click();
    ASSERT_EQ(f->TipoOperacao(), toInclusao);
    Preencher(f, kContribuinte, 10, "0");
    QString chave;
    // Starts as true so that the test fails if the editor never opens and the function below never
    // runs.
    bool aceita = true;
    // The second function opens the editor by clicking the add button, and the first one then
    // works inside it. What the test needs later is copied to outer variables, since the editor is
    // at hand only during that function.
    EXPECT_TRUE(EditorFilhoTeste::NoEditor<TF_CadNotaRecolhimento>(
        [&](TF_CadNotaRecolhimento* ed) {
            TClientDataSet* n = ed->DataSetFilho();
            // Read before anything is typed, so these three values can only have come from the
            // obligation being keyed.
            chave =
                QStringList({n->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->AsString(),
                             n->FieldByName(QStringLiteral("COD_FESTABELECIMENTO"))->AsString(),
                             n->FieldByName(QStringLiteral("NUM_ICMS_RECOLHIMENTO"))->AsString()})
                    .join(QLatin1Char('|'));
            n->FieldByName(QStringLiteral("COD_FPARTICIPANTE"))
                ->SetAsString(QStringLiteral("CLI1"));
            n->FieldByName(QStringLiteral("COD_FSISTEMA"))
                ->SetAsString(QStringLiteral("LEDRAVON01"));
            n->FieldByName(QStringLiteral("FLG_DOCTO_FISCAL"))->SetAsString(QStringLiteral("0"));
            n->FieldByName(QStringLiteral("NUM_DOCTO_FISCAL"))->SetAsInteger(55);
            n->FieldByName(QStringLiteral("VLR_RECOLHIMENTO"))->SetAsFloat(5);
            ed->BB_Confirmar()->click();
            // The result is taken right after the click: a refused confirmation leaves it
            // different from Accepted.
            aceita = ed->result() == QDialog::Accepted;
        },
        [f] { f->FM_Notas->TB_Incluir()->click(); }));
    // The establishment is the taxpayer's own, hence the same value twice, and the number is 1
    // because the table was empty. The note has this key although the obligation itself is not
    // saved yet.
    EXPECT_EQ(chave, QStringLiteral("%1|%1|1").arg(kContribuinte));
    EXPECT_FALSE(aceita);
    EXPECT_TRUE(UltimaMensagem().startsWith(QStringLiteral("Chave de Escrita - Inválida")))
        << UltimaMensagem().toStdString();
    auto* obrigacao = qobject_cast<TIcmsRecolhimento*>(f->ObjetoNegocioFormulario());
    ASSERT_NE(obrigacao, nullptr);
    // The half-keyed note must be gone from the list, not just unconfirmed: left there without its
    // key, it would make the save below fail.
    EXPECT_EQ(obrigacao->ListaNotasRecolhimento()->DataSetControle()->RecordCount(), 0);
    // The obligation itself is stored without it.
    f->BB_Gravar()->click();
    EXPECT_EQ(f->TipoOperacao(), toBrowser) << UltimaMensagem().toStdString();
    // One obligation and no notes, counted in a single query.
    EXPECT_EQ(Valor(Conexao(), QStringLiteral("select concat(count(*), '|', (select count(*) from "
                                              "tab_notas_recolhimento)) from "
                                              "tab_ficms_recolhimento")),
              QStringLiteral("1|0"));
}
