#pragma once

// What the tests of the document item editors share: the logged-in data module (the code
// tables' window fixture) over a taxpayer with an establishment in São Paulo, a participant in
// Curitiba, units, a product and a service, PIS/COFINS rates and municipal ISS rates; a
// document of each kind on the data module's connection; a frame over one of its item lists;
// and the run of an action on the editor the frame shows modally.

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "BancoEsquemaTeste.h"
#include "EditorFilhoTeste.h"
#include "TesteBanco.h"
#include "TesteTabelas.h"
#include "U_ClientDataSet.h"
#include "U_DoctoFiscal.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesBasicas.h"
#include "U_ListaFilhos.h"

namespace TesteItensJanela {

inline const QString kContribuinte = QStringLiteral("11222333000181");
inline const QString kLicenca = QStringLiteral("11222333000181");
inline const QString kEstab = QStringLiteral("11222333000262");
inline const qint64 kSaoPaulo = 3550308;
inline const qint64 kCuritiba = 4106902;

inline QString SQLLimpar() {
    return QStringLiteral(
        "DELETE FROM tab_fdocto_fiscal_aj_icms; DELETE FROM tab_fdocto_fiscal_inf_compl;"
        "DELETE FROM tab_fdocto_fiscal_imp; DELETE FROM tab_fdocto_fiscal_proc_ref;"
        "DELETE FROM tab_fdocto_fiscal_item; DELETE FROM tab_fdocto_fiscal;"
        "DELETE FROM tab_fescrita_fiscal; DELETE FROM tab_conta_contabil;"
        "DELETE FROM tab_exercicio_contabil; DELETE FROM tab_param_iss;"
        "DELETE FROM tab_finc_trib_contrib");
}

// Rates of the taxpayer: from 01/01/2024 PIS 1,65/0,65 and COFINS 7,6/3 (entry/exit), from
// 01/06/2024 other ones; ISS of service type 101 at 5 % in São Paulo and 2 % in Curitiba.
inline QString SQLCadastros() {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, flg_inc_trib, "
               "cnpj_licenca) VALUES ('%1', 'Contribuinte A', '1', '%2') ON CONFLICT "
               "(cod_fcontribuinte) DO UPDATE SET flg_inc_trib = '1';"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "nom_estabelecimento, flg_perfil, cod_fmunicipio, cnpj_licenca) VALUES ('%1', "
               "'%3', 'Filial', 'A', %4, '%2') ON CONFLICT (cod_fcontribuinte, "
               "cod_festabelecimento) DO UPDATE SET cod_fmunicipio = %4;"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cod_fmunicipio, cnpj_licenca) VALUES ('%1', 'P01', "
               "'Fornecedor', %5, '%2') ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%2'), ('%1', 'CX', 'Caixa', '%2') "
               "ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cod_fgenero, cod_fncm, cod_ftipi, alq_icms, "
               "cod_ftp_servico, cnpj_licenca) VALUES ('%1', 'PRD1', 'Parafuso', 'CX', 0, null, "
               "'77000000', 0, 18, null, '%2'), ('%1', 'SRV1', 'Consultoria', 'UN', 9, null, "
               "'77000000', 0, 0, 101, '%2') ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_finc_trib_contrib (cod_fcontribuinte, cod_finc_trib, "
               "dta_vigencia, alq_pis_entrada, alq_cofins_entrada, alq_pis_saida, "
               "alq_cofins_saida, cnpj_licenca) VALUES ('%1', '1', date '2024-01-01', 1.65, 7.6, "
               "0.65, 3, '%2'), ('%1', '1', date '2024-06-01', 1.1, 5.1, 0.1, 2.1, '%2');"
               "INSERT INTO tab_param_iss (cnpj_licenca, cod_fmunicipio, cod_ftp_servico, "
               "dta_vigencia, alq_iss) VALUES ('%2', %4, 101, date '2024-01-01', 5), ('%2', %5, "
               "101, date '2024-01-01', 2)")
        .arg(kContribuinte, kLicenca, kEstab)
        .arg(kSaoPaulo)
        .arg(kCuritiba);
}

}  // namespace TesteItensJanela

class TesteItensJanelaBase : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(TesteItensJanela::SQLLimpar() + QLatin1Char(';') +
                             TesteItensJanela::SQLCadastros());
        TesteJanelaTabela::SetUp();
    }
    void TearDown() override {
        documentos_.clear();
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(TesteItensJanela::SQLLimpar());
    }

    // A document of the kind (issued by the participant, dated 15/03/2024), its lists empty.
    TDoctoFiscal* Documento(const QString& Tipo) {
        using namespace TesteItensJanela;
        auto d = TClasseNegocio::Novo<TDoctoFiscal>(&Conexao());
        d->Setcnpj_licenca(kLicenca);
        d->cod_fcontribuinte = kContribuinte;
        d->cod_festabelecimento = kEstab;
        d->Setflg_docto_fiscal(Tipo);
        d->cod_fparticipante = QStringLiteral("P01");
        d->cod_fsistema = QStringLiteral("LEDRAVON01");
        d->cod_fdocto_fiscal = d->PegarProximoSequencial();
        d->chv_escrita = 202403;
        d->flg_emitente = QStringLiteral("0");
        d->cod_fmodelo = QStringLiteral("55");
        d->cod_fsituacao = QStringLiteral("00");
        d->num_serie = QStringLiteral("1");
        d->num_docto_fiscal = 1000 + d->cod_fdocto_fiscal;
        d->dta_docto_fiscal = TDateTime::FromQDate(QDate(2024, 3, 15));
        d->dta_ent_sai_exec_serv = TDateTime::FromQDate(QDate(2024, 3, 15));
        d->cod_fmunicipio_est = kSaoPaulo;
        d->cod_fmunicipio_part = kCuritiba;
        d->flg_consumidor_final = QStringLiteral("N");
        d->flg_pagto = QStringLiteral("0");
        d->vlr_docto_fiscal = 100;
        d->vlr_merc_serv = 100;
        // A model-55 access key with its check digit.
        const QString corpo = QStringLiteral("4124031122233300018155001") +
                              QString::number(d->num_docto_fiscal).rightJustified(9, u'0') +
                              QStringLiteral("000000001");
        d->chv_nfe = corpo + FuncoesBasicas::Modulo11(corpo);
        for (TListaFilhos* l : {d->ListaDoctoFiscalItem(), d->ListaDoctoFiscalItemServico(),
                                d->ListaDoctoImportacao(), d->ListaProcessoReferenciado(),
                                d->ListaInformacaoComplementar(), d->ListaAjustesICMS()})
            l->LimparFilho();
        documentos_.push_back(std::move(d));
        return documentos_.back().get();
    }

    // A frame over the list with the editor class, as the document window sets it up.
    void Preparar(TF_FrameBase& Frame, TDoctoFiscal* Docto, TListaFilhos* Lista,
                  TClasseObjetoFilho ClasseFilho, TClasseFormFilho ClasseEditor) {
        Frame.SetClasseObjetoFilho(ClasseFilho);
        Frame.SetListaFilhos(Lista);
        Frame.SetClasseFormularioFilho(ClasseEditor);
        Frame.SetObjetoNegocioPai(Docto);
        Frame.AtualizarFrame();
    }

    // Runs `acao` on the editor of class T once the frame shows it (by `abrir`); whether it was
    // seen (EditorFilhoTeste).
    template <class T>
    static bool NoEditor(const std::function<void(T*)>& acao, const std::function<void()>& abrir) {
        return EditorFilhoTeste::NoEditor<T>(acao, abrir);
    }

    // The field of the editor's row.
    template <class T>
    static TField* Campo(T* Editor, const char* Nome) {
        return Editor->DataSetFilho()->FieldByName(QString::fromLatin1(Nome));
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }

    std::vector<TNegocioPtr<TDoctoFiscal>> documentos_;
};
