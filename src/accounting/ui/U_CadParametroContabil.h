#pragma once

#include <QString>

#include "U_CadastroPadrao.h"

class QLineEdit;
class QTabWidget;
class TDBDateTimeEditVorstal;
class TDBEditVorstal;
class TF_FrameBase;
class TParametroContabil;

// The register window of the accounting parameters of the logged taxpayer: one header per
// accounting year (validity date, year, description) with its participant, CFOP, service-type
// and fiscal-result rows, each list in a frame of its own tab. The year follows the validity
// date. In a change only the detail lists are edited.
//
// Opened for one participant (CreateIncAuto, from the participant register), it shows only the
// participant tab, selects that participant's row of the header opened, presets it in a new
// row and, as a window opened for one automatic entry, closes itself after "&Gravar".
class TF_CadParametroContabil : public TF_CadastroPadrao {
    Q_OBJECT
  public:
    explicit TF_CadParametroContabil(QWidget* parent = nullptr);
    TF_CadParametroContabil(QWidget* Aowner, const QString& CodContribuinte,
                            const QString& CodParticipante);

    // The window opened for one participant of a taxpayer, created and set up.
    static TF_CadParametroContabil* CreateIncAuto(QWidget* Aowner, const QString& CodContribuinte,
                                                  const QString& CodParticipante);
    // The registry's factory: the argument "taxpayer|participant" opens the window for that
    // participant; an empty argument is the menu's opening.
    static QWidget* Fabricar(QWidget* Owner, const QString& Argumento);

    void ConfigurarFormulario() override;
    void ConfigurarObjetoNegocio(TClasseNegocio* Objeto) override;
    void ParametrizarListaObjetosFilhos() override;
    void BB_IncluirClick() override;
    void BB_AlterarClick() override;
    void BB_ExcluirClick() override;
    void E_DTA_VIGENCIAExit();

    QString CodContribuinteAuto() const { return FCOD_FCONTRIBUINTE_AUTO; }
    QString CodParticipanteAuto() const { return FCOD_FPARTICIPANTE_AUTO; }

    QLineEdit* E_COD_FCONTRIBUINTE = nullptr;
    TDBDateTimeEditVorstal* E_DTA_VIGENCIA = nullptr;
    TDBEditVorstal* E_COD_EXERCICIO = nullptr;
    TDBEditVorstal* E_DES_DESCRICAO = nullptr;
    TDBEditVorstal* E_DTA_CADASTRO = nullptr;
    QTabWidget* PC_Detalhes = nullptr;
    QWidget* TS_Participante = nullptr;
    QWidget* TS_CFOP = nullptr;
    QWidget* TS_Servico = nullptr;
    QWidget* TS_ResultadoFiscal = nullptr;
    TF_FrameBase* FB_ParametroParticipante = nullptr;
    TF_FrameBase* FB_ParametroCFOP = nullptr;
    TF_FrameBase* FB_ParametroServico = nullptr;
    TF_FrameBase* FB_ParametroResultadoFiscal = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

  private:
    void Montar();
    TParametroContabil* Parametro() const;
    bool PorParticipante() const { return !FCOD_FPARTICIPANTE_AUTO.trimmed().isEmpty(); }
    void MostrarContribuinte();

    QString FCOD_FCONTRIBUINTE_AUTO;
    QString FCOD_FPARTICIPANTE_AUTO;
};
