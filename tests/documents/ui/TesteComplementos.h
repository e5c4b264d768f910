#pragma once

// What the tests of the document complement editors share: the logged taxpayer's establishment,
// participant, products, adjustment codes, observations, texts and a process; a goods entry
// document made the way the document window makes it; a child grid over one of its lists; and
// the driving of the modal editor the grid opens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

#include "EditorFilhoTeste.h"
#include "TesteBanco.h"
#include "TesteTabelas.h"
#include "U_ClientDataSet.h"
#include "U_DM_Dados.h"
#include "U_DoctoFiscal.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesBasicas.h"
#include "U_ListaFilhos.h"
#include "U_MensagemRoteirizada.h"

namespace TesteComplementos {

inline const QString kLicenca = QStringLiteral("11222333000181");
inline const QString kContribuinte = QStringLiteral("11222333000181");
inline const QString kEstab = QStringLiteral("11222333000262");
inline const QString kSistema = QStringLiteral("LEDRAVON01");

inline QString SQLLimpar() {
    return QStringLiteral(
        "DELETE FROM tab_fdocto_fiscal_aj_icms; DELETE FROM tab_fdocto_fiscal_inf_compl;"
        "DELETE FROM tab_fdocto_fiscal_imp; DELETE FROM tab_fdocto_fiscal_proc_ref;"
        "DELETE FROM tab_fdocto_fiscal_item; DELETE FROM tab_fdocto_fiscal;"
        "DELETE FROM tab_fprocesso_ref; DELETE FROM tab_informacao_fiscal;"
        "DELETE FROM tab_ajuste_icms; DELETE FROM tab_observacao_fiscal;"
        "DELETE FROM tab_fescrita_fiscal");
}

// Registers of the logged taxpayer: code SP020001 valid from 2020 and from 2024 (the same
// code), observation 5 from 2023 and from 2024, text 7 from 2023 and from 2024, products
// PRD1, PRD2 (goods) and SRV1 (a service).
inline QString SQLCadastros() {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
               "cnpj_licenca) VALUES ('%1', 'A', '%2') ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "nom_estabelecimento, flg_perfil, cod_fmunicipio, cnpj_licenca) VALUES ('%1', '%3', "
               "'Filial', 'A', 4106902, '%2') ON CONFLICT (cod_fcontribuinte, "
               "cod_festabelecimento) DO UPDATE SET cod_fmunicipio = excluded.cod_fmunicipio;"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%2') ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cod_fmunicipio, cnpj_licenca) VALUES ('%1', 'P01', "
               "'Fornecedor', 4106902, '%2') ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cod_fncm, cod_ftipi, cnpj_licenca) VALUES "
               "('%1', 'PRD1', 'Parafuso', 'UN', 0, '77000000', 0, '%2'), ('%1', 'PRD2', "
               "'Porca', 'UN', 0, '77000000', 0, '%2'), ('%1', 'SRV1', 'Consultoria', 'UN', 9, "
               "'77000000', 0, '%2') ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
               "des_ajuste_icms, flg_ativo, flg_lancamento_avulso, flg_icms_st, cnpj_licenca) "
               "VALUES ('%1', 'SP020001', date '2020-01-01', 'Diferencial antigo', 'S', 'N', "
               "'N', '%2'), ('%1', 'SP020001', date '2024-01-01', 'Diferencial novo', 'S', 'N', "
               "'N', '%2');"
               "INSERT INTO tab_observacao_fiscal (cod_fcontribuinte, cod_observacao_fiscal, "
               "dta_vigencia_observacao, des_observacao, flg_ativo, cnpj_licenca) VALUES "
               "('%1', 5, date '2023-01-01', 'Observacao antiga', 'S', '%2'), ('%1', 5, "
               "date '2024-01-01', 'Observacao nova', 'S', '%2');"
               "INSERT INTO tab_informacao_fiscal (cod_fcontribuinte, cod_informacao_fiscal, "
               "dta_vigencia_if, des_resumida_if, flg_ativo_if, cnpj_licenca) VALUES ('%1', 7, "
               "date '2023-01-01', 'Diferimento antigo', 'S', '%2'), ('%1', 7, "
               "date '2024-01-01', 'Diferimento novo', 'S', '%2');"
               "INSERT INTO tab_fprocesso_ref (idt_processo_ref, cod_fcontribuinte, "
               "flg_tipo_processo_ref, num_processo_ref, des_processo_ref, flg_ativo, "
               "cnpj_licenca) VALUES (901, '%1', '1', '0001234-56', 'Credito de ICMS', 'S', "
               "'%2')")
        .arg(kContribuinte, kLicenca, kEstab);
}

// A goods entry (kind "2") of the logged tenant, numbered from the sequence, dated 15/03/2024
// (period 202403), with two goods items of 50.00 so that it can be stored; its lists empty
// otherwise.
inline TNegocioPtr<TDoctoFiscal> Documento(TConexaoServidor* c) {
    auto d = TClasseNegocio::Novo<TDoctoFiscal>(c);
    d->Setcnpj_licenca(kLicenca);
    d->cod_fcontribuinte = kContribuinte;
    d->cod_festabelecimento = kEstab;
    d->Setflg_docto_fiscal(QStringLiteral("2"));
    d->cod_fparticipante = QStringLiteral("P01");
    d->cod_fsistema = kSistema;
    d->cod_fdocto_fiscal = d->PegarProximoSequencial();
    d->chv_escrita = 202403;
    d->flg_emitente = QStringLiteral("1");
    d->cod_fmodelo = QStringLiteral("55");
    d->cod_fsituacao = QStringLiteral("00");
    d->num_serie = QStringLiteral("1");
    d->num_docto_fiscal = 1000 + d->cod_fdocto_fiscal;
    d->dta_docto_fiscal = TDateTime::FromQDate(QDate(2024, 3, 15));
    d->dta_ent_sai_exec_serv = TDateTime::FromQDate(QDate(2024, 3, 15));
    d->vlr_docto_fiscal = 100;
    d->vlr_merc_serv = 100;
    d->flg_consumidor_final = QStringLiteral("N");
    d->flg_pagto = QStringLiteral("0");
    const QString corpo = QStringLiteral("4124031122233300018155001") +
                          QString::number(d->num_docto_fiscal).rightJustified(9, u'0') +
                          QStringLiteral("000000001");
    d->chv_nfe = corpo + FuncoesBasicas::Modulo11(corpo);
    for (TListaFilhos* l :
         {d->ListaDoctoFiscalItem(), d->ListaDoctoFiscalItemServico(), d->ListaDoctoImportacao(),
          d->ListaProcessoReferenciado(), d->ListaInformacaoComplementar(), d->ListaAjustesICMS()})
        l->LimparFilho();
    for (const qint64 n : {1, 2}) {
        TListaFilhos* itens = d->ListaDoctoFiscalItem();
        itens->IncluirFilho();
        TClientDataSet* ds = itens->DataSetControle();
        const QList<std::pair<const char*, QVariant>> valores = {
            {"COD_FDOCTO_FISCAL_ITEM", n},
            {"COD_FPRODUTO", n == 1 ? QStringLiteral("PRD1") : QStringLiteral("PRD2")},
            {"COD_FTIPO_ATIV_ITEM", 0},
            {"QTD_ITEM", 1.0},
            {"UND_ITEM", QStringLiteral("UN")},
            {"VLR_ITEM", 50.0},
            {"COD_FCST_ICMS", QStringLiteral("000")},
            {"COD_FCFOP", 1102},
            {"COD_FCST_PIS", 1},
            {"COD_FCST_COFINS", 1},
            {"COD_FNCM", QStringLiteral("77000000")},
            {"COD_FTIPI", 0},
            {"COD_FPLANO_CONTAS", 0}};
        for (const auto& [campo, valor] : valores)
            ds->FieldByName(QLatin1String(campo))->SetValue(valor);
        ds->Post();
    }
    return d;
}

}  // namespace TesteComplementos

// The logged-in window fixture with the registers above, a goods entry on the data module's
// connection and a child grid over one of its lists.
class TesteJanelaComplemento : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(TesteComplementos::SQLLimpar() + QLatin1Char(';') +
                             TesteComplementos::SQLCadastros());
        TesteJanelaTabela::SetUp();
        documento_ = TesteComplementos::Documento(DM_Dados->ConexaoServidor());
    }
    void TearDown() override {
        frame_.reset();
        documento_.reset();
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(TesteComplementos::SQLLimpar());
    }

    // A child grid over the list, editing its rows with the editor class E.
    template <class E>
    TF_FrameBase* Grade(TListaFilhos* Lista, TClasseObjetoFilho Classe) {
        frame_ = std::make_unique<TF_FrameBase>();
        frame_->SetListaFilhos(Lista);
        frame_->SetObjetoNegocioPai(documento_.get());
        frame_->SetClasseObjetoFilho(Classe);
        frame_->SetClasseFormularioFilho(&E::staticMetaObject);
        frame_->AtualizarFrame();
        return frame_.get();
    }

    // Runs `acao` on the editor of class E once it is shown modally by `abrir`; whether it was
    // seen (EditorFilhoTeste).
    template <class E>
    static bool NoEditor(const std::function<void(E*)>& acao, const std::function<void()>& abrir) {
        return EditorFilhoTeste::NoEditor<E>(acao, abrir);
    }

    QString UltimaMensagem() const {
        if (msg_->Mensagens().isEmpty())
            return QString();
        return msg_->Mensagens().last().Texto + QLatin1Char('|') + msg_->Mensagens().last().Detalhe;
    }

    TNegocioPtr<TDoctoFiscal> documento_;
    std::unique_ptr<TF_FrameBase> frame_;
};
