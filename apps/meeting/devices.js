// Camera and microphone pickers, with a preview of the chosen camera in a div.
export class Devices {
  constructor(sdk, cameraSelect, microphoneSelect, previewDivId, windowName) {
    this.sdk = sdk;
    this.cameraSelect = cameraSelect;
    this.microphoneSelect = microphoneSelect;
    this.previewDivId = previewDivId;
    this.windowName = windowName;
    this.previewing = null;
    cameraSelect.addEventListener('change', () => this.preview(cameraSelect.value));
    microphoneSelect.addEventListener('change', () => sdk.DeviceService.setDefaultMicrophone(microphoneSelect.value));
  }

  async load() {
    const cameras = await this.sdk.DeviceService.getCameraDeviceList();
    const microphones = await this.sdk.DeviceService.getMicrophoneDeviceList();
    fill(this.cameraSelect, cameras && cameras.ResultStatus ? cameras.ResultData : []);
    fill(this.microphoneSelect, microphones && microphones.ResultStatus ? microphones.ResultData : []);
    if (this.cameraSelect.value) await this.preview(this.cameraSelect.value);
  }

  async preview(deviceId) {
    if (this.previewing) {
      await this.sdk.Camera.removePreviewView(this.previewDivId, this.windowName, '');
    }
    this.previewing = deviceId;
    await this.sdk.Camera.addPreviewView(this.previewDivId, 1, 0, this.windowName, deviceId, 1);
  }
}

function fill(select, devices) {
  select.replaceChildren(...devices.map((device) => {
    const option = document.createElement('option');
    option.value = device.deviceId;
    option.textContent = device.name || device.deviceId;
    if (device.isDefault) option.selected = true;
    return option;
  }));
}
