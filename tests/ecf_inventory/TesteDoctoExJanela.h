#pragma once

// What the tests of the other-document windows share: the logged-in data module (the code
// tables' window fixture) over a taxpayer with a branch, a participant, units, a product, PIS/
// COFINS rates, an ICMS adjustment code and an accounting year; a document object of each kind;
// a frame over one of its lists; the run of an action on the editor a frame shows modally; and
// choosing a lookup's option as the user does.

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "BancoEsquemaTeste.h"
#include "EditorFilhoTeste.h"
#include "TesteBanco.h"
#include "TesteTabelas.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_DoctoEx.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"

namespace TesteDoctoExJanela {

inline const QString kContribuinteDex = QStringLiteral("11222333000181");
inline const QString kLicencaDex = QStringLiteral("11222333000181");
inline const QString kFilialDex = QStringLiteral("11222333000262");

inline QString SQLLimparDex() {
    return QStringLiteral(
        "DELETE FROM tab_fdocto_ex_cte_nfe; DELETE FROM tab_fdocto_ex_aj_icms;"
        "DELETE FROM tab_fdocto_ex_item; DELETE FROM tab_fdocto_ex;"
        "DELETE FROM tab_fescrita_fiscal; DELETE FROM tab_finc_trib_contrib;"
        "DELETE FROM tab_ajuste_icms; DELETE FROM tab_conta_contabil;"
        "DELETE FROM tab_exercicio_contabil");
}

// PIS/COFINS rates (entry/exit) 1,65/0,65 and 7,6/3 from 01/01/2024, 1,1/0,1 and 5,1/2,1 from
// 01/06/2024; the adjustment code SP020001 valid from 01/01/2024.
inline QString SQLCadastrosDex() {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, flg_inc_trib, "
               "cnpj_licenca) VALUES ('%1', 'Contribuinte A', '1', '%2') ON CONFLICT "
               "(cod_fcontribuinte) DO NOTHING;"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "nom_estabelecimento, flg_perfil, cod_fmunicipio, cnpj_licenca) VALUES ('%1', "
               "'%3', 'Filial', 'A', 3550308, '%2') ON CONFLICT (cod_fcontribuinte, "
               "cod_festabelecimento) DO NOTHING;"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cod_fmunicipio, cnpj_licenca) VALUES ('%1', 'P01', "
               "'Fornecedor', 4106902, '%2') ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%2'), ('%1', 'CX', 'Caixa', '%2') "
               "ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cod_fncm, cod_ftipi, alq_icms, cnpj_licenca) "
               "VALUES ('%1', 'PRD1', 'Parafuso', 'CX', 0, '77000000', 0, 18, '%2') "
               "ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_finc_trib_contrib (cod_fcontribuinte, cod_finc_trib, "
               "dta_vigencia, alq_pis_entrada, alq_cofins_entrada, alq_pis_saida, "
               "alq_cofins_saida, cnpj_licenca) VALUES ('%1', '1', date '2024-01-01', 1.65, 7.6, "
               "0.65, 3, '%2'), ('%1', '1', date '2024-06-01', 1.1, 5.1, 0.1, 2.1, '%2');"
               "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
               "des_ajuste_icms, flg_ativo, flg_lancamento_avulso, flg_icms_st, cnpj_licenca) "
               "VALUES ('%1', 'SP020001', date '2024-01-01', 'Diferencial', 'S', 'N', 'N', '%2')")
        .arg(kContribuinteDex, kLicencaDex, kFilialDex);
}

inline void ProcessarDex() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Types the text into the lookup, presses Enter and chooses the item whose text holds
// `Trecho`, as the user does; false when no such item is offered.
inline bool EscolherDex(TLookupComboVorstal* Combo, const QString& Texto, const QString& Trecho) {
    Combo->setFocus();
    Combo->lineEdit()->clear();
    QTest::keyClicks(Combo, Texto);
    QTest::keyClick(Combo, Qt::Key_Return);
    const int i = Combo->findText(Trecho, Qt::MatchContains);
    if (i < 0 || !Combo->ListaAberta())
        return false;
    QAbstractItemView* lista = Combo->view();
    lista->setCurrentIndex(lista->model()->index(i, 0));
    QTest::keyClick(lista, Qt::Key_Return);
    ProcessarDex();
    return true;
}

}  // namespace TesteDoctoExJanela

class TesteDoctoExJanelaBase : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(TesteDoctoExJanela::SQLLimparDex() + QLatin1Char(';') +
                             TesteDoctoExJanela::SQLCadastrosDex());
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        documentos_.clear();
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(TesteDoctoExJanela::SQLLimparDex());
    }

    // A document of the kind at the branch, from participant P01, dated `Data`, its lists empty;
    // both books writable.
    TDoctoEx* Documento(const QString& Tipo, const QDate& Data = QDate(2024, 3, 15)) {
        using namespace TesteDoctoExJanela;
        auto d = TClasseNegocio::Novo<TDoctoEx>(&Conexao());
        d->Setcnpj_licenca(kLicencaDex);
        d->SetFlgControlaTransacao(true);
        d->cod_fcontribuinte = kContribuinteDex;
        d->cod_festabelecimento = kFilialDex;
        d->Setflg_docto_ex(Tipo);
        d->cod_fparticipante = QStringLiteral("P01");
        d->cod_fsistema = QStringLiteral("LEDRAVON01");
        d->cod_fdocto_ex = d->PegarProximoSequencial();
        d->chv_escrita = Data.year() * 100 + Data.month();
        d->flg_emitente = QStringLiteral("1");
        d->flg_ind_oper = QStringLiteral("0");
        d->num_docto_ex = 500 + d->cod_fdocto_ex;
        d->dta_docto_ex = TDateTime::FromQDate(Data);
        d->dta_ent_sai_aquis_serv = TDateTime::FromQDate(Data);
        for (const char* p : {"flgEscritaAtiva", "flgEscreveContrib", "flgEscreveFiscal"})
            d->setProperty(p, true);
        for (TListaFilhos* l : {d->ListaITEM(), d->ListaAjustesICMS(), d->ListaNotasCTe()})
            l->LimparFilho();
        documentos_.push_back(std::move(d));
        return documentos_.back().get();
    }

    // A frame over the list with the editor class, as the document window sets it up.
    static void Preparar(TF_FrameBase& Frame, TDoctoEx* Docto, TListaFilhos* Lista,
                         TClasseObjetoFilho ClasseFilho, TClasseFormFilho ClasseEditor) {
        Frame.SetClasseObjetoFilho(ClasseFilho);
        Frame.SetListaFilhos(Lista);
        Frame.SetClasseFormularioFilho(ClasseEditor);
        Frame.SetObjetoNegocioPai(Docto);
        Frame.AtualizarFrame();
    }

    // Runs `acao` on the editor of class T once it shows modally (opened by `abrir`); whether it
    // was seen (EditorFilhoTeste).
    template <class T>
    static bool NoEditor(const std::function<void(T*)>& acao, const std::function<void()>& abrir) {
        return EditorFilhoTeste::NoEditor<T>(acao, abrir);
    }

    template <class T>
    static TField* CampoEditor(T* Editor, const char* Nome) {
        return Editor->DataSetFilho()->FieldByName(QString::fromLatin1(Nome));
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }
    // The last message shown, text and detail.
    QString UltimaMensagem() const {
        if (msg_->Mensagens().isEmpty())
            return QString();
        return msg_->Mensagens().last().Texto + QLatin1Char('|') + msg_->Mensagens().last().Detalhe;
    }

    std::vector<TNegocioPtr<TDoctoEx>> documentos_;
};
