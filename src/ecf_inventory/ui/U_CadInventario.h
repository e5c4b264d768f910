#pragma once

#include <QDate>
#include <QString>

#include "U_CadTabelaCodigo.h"

class QPlainTextEdit;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TDBMemoVorstal;
class TDBRadioGroupVorstal;
class TF_FrameBase;
class TInventario;
class TLookupComboVorstal;

// The register of inventory positions of the logged taxpayer: the position's data, its ICMS
// complement rows (edited with TF_CadInventarioComplemento, written with the position, required
// for reasons other than "01") and other data. The window remembers, while it lives, the last
// inventory date, establishment and account typed, and offers them to the next new position.
// "I&mprimir" opens the inventory book of the current position.
class TF_CadInventario : public TF_CadTabelaCodigo {
    Q_OBJECT
  public:
    explicit TF_CadInventario(QWidget* parent = nullptr);
    ~TF_CadInventario() override;

    void ConfigurarFormulario() override;
    // The complement rows of the current position into the frame.
    void ParametrizarListaObjetosFilhos() override;
    void CarregarListaRegistros() override;
    void ValidarDadosFormulario() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_ExcluirClick() override;
    void BB_ImprimirClick() override;

    // --- Reactions of the record page ---
    // The complement tab shown (reasons "02" to "05") or hidden, and the list's minimum, by the
    // record's key and reason.
    void AtualizarAbaComplemento();
    // Reason and ownership open only while including a position without complement rows.
    void AplicarRegraGrupos();
    // Ownership "1" or "2" opens the participant; otherwise it is closed and cleared.
    void PropriedadeEscolhida();
    // The chosen product's activity type and unit.
    void ProdutoEscolhido();
    // The chosen participant's state registration.
    void ParticipanteEscolhido();
    void EstabelecimentoEscolhido();
    // The typed date (or the server's date when none) is remembered for the next position.
    void DataDeixada();
    void ContaDeixada();
    // VL_UND := VL_ITEM / QTD_INV (0 without quantity).
    void CalcularValorUnitario();

    QDate UltimaDataDigitada() const { return FUltimaDataDigitada; }
    QString CnpjUltimoEstabelecimento() const { return FCnpjUltimoEstabelecimento; }
    // The book's parameter window opened last by "I&mprimir" (owned by this window).
    QWidget* UltimoLivro() const { return FUltimoLivro; }

    TLookupComboVorstal* E_Estabelecimento = nullptr;
    TDBDateTimeEditVorstal* E_DataEntradaSaida = nullptr;
    TLookupComboVorstal* E_Produto = nullptr;
    TDBRadioGroupVorstal* RG_PropriedadePosse = nullptr;
    TDBRadioGroupVorstal* RG_MotivoInventario = nullptr;
    TLookupComboVorstal* cb_Participante = nullptr;
    TLookupComboVorstal* LC_Unidade = nullptr;
    TDBEditVorstal* E_ValorUnid = nullptr;
    TDBEditVorstal* DBEditVorstal1 = nullptr;
    TDBEditVorstal* DBE_ValorItem = nullptr;
    TDBEditVorstal* DBE_ContaContabil = nullptr;
    TDBMemoVorstal* g = nullptr;
    TLookupComboVorstal* LC_Sistema = nullptr;
    QWidget* TS_Complemento = nullptr;
    TF_FrameBase* FM_ComplementoInventario = nullptr;
    QWidget* TS_OutrasInformacoes = nullptr;
    TDBEditVorstal* E_Embalagem = nullptr;
    TDBEditVorstal* DBE_IEPerticipante = nullptr;

  private:
    TDBEditVorstal* NovoEditEm(QWidget* Pagina, const QString& Nome, const QString& Campo,
                               const QString& Rotulo);
    TInventario* Inventario() const;
    bool Editando() const;
    QString Texto(const char* Campo) const;
    void Definir(const char* Campo, const QVariant& Valor);
    // The participant and its registration open, or closed and emptied.
    void HabilitarParticipante(bool Habilitar);

    QDate FUltimaDataDigitada;
    QString FCnpjUltimoEstabelecimento;
    QString FUltimaContaContabil;
    QWidget* FUltimoLivro = nullptr;
};
